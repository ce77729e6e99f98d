#include "device/CombinedDeviceAccess.h"

#include <algorithm>

namespace oblen {

CombinedDeviceAccess::CombinedDeviceAccess(std::unique_ptr<DeviceAccess> preferred,
                                           std::unique_ptr<DeviceAccess> fallback)
    : m_sources{std::move(preferred), std::move(fallback)} {}

CombinedDeviceAccess::~CombinedDeviceAccess() {
    // Their threads call back into this object: they end while it is whole.
    for (auto& source : m_sources) {
        source.reset();
    }
}

void CombinedDeviceAccess::configure(const DeviceConfig& config) {
    for (const auto& source : m_sources) {
        source->configure(config);
    }
}

void CombinedDeviceAccess::setInputCallback(InputCallback callback) {
    m_input = std::move(callback);
    for (std::size_t i = 0; i < 2; ++i) {
        m_sources[i]->setInputCallback(
            [this, i](uint16_t id, std::span<const uint8_t> report) { onInput(i, id, report); });
    }
}

bool CombinedDeviceAccess::start(NotifyCallback notify) {
    m_notify = std::move(notify);
    bool started = false;
    for (std::size_t i = 0; i < 2; ++i) {
        started = m_sources[i]->start([this, i](const DeviceState& state) {
            onNotification(i, state);
        }) || started;
    }
    return started;
}

void CombinedDeviceAccess::onNotification(std::size_t source, const DeviceState& state) {
    std::lock_guard notifyLock(m_notifyMutex);
    std::vector<DeviceState> told;
    {
        std::lock_guard lock(m_mutex);
        const auto found =
            std::find_if(m_collections.begin(), m_collections.end(), [&](const Collection& c) {
                return c.source == source && c.innerId == state.deviceId;
            });
        if (state.state != 0 && found == m_collections.end()) {
            m_collections.push_back({source, state.deviceId, state.usagePage});
        } else if (state.state == 0 && found != m_collections.end()) {
            if (found->outerId != 0) {
                told.push_back({0, found->outerId, 0, found->usagePage});
            }
            m_collections.erase(found);
        }
        serve(told);
    }
    if (m_notify) {
        for (const auto& change : told) {
            m_notify(change);
        }
    }
}

std::size_t CombinedDeviceAccess::servedSource() const {
    const bool preferredPresent = std::any_of(m_collections.begin(), m_collections.end(),
                                              [](const Collection& c) { return c.source == 0; });
    return preferredPresent ? 0 : 1;
}

void CombinedDeviceAccess::serve(std::vector<DeviceState>& told) {
    const std::size_t served = servedSource();
    for (auto& c : m_collections) {
        if (c.source != served && c.outerId != 0) {
            told.push_back({0, c.outerId, 0, c.usagePage});
            c.outerId = 0;
        }
    }
    for (auto& c : m_collections) {
        if (c.source == served && c.outerId == 0) {
            c.outerId = nextId();
            told.push_back({1, c.outerId, 0, c.usagePage});
        }
    }
}

uint16_t CombinedDeviceAccess::nextId() {
    m_lastId = static_cast<uint16_t>(m_lastId + 1);
    if (m_lastId == 0) {
        m_lastId = 1;
    }
    return m_lastId;
}

void CombinedDeviceAccess::onInput(std::size_t source, uint16_t innerId,
                                   std::span<const uint8_t> report) {
    uint16_t outerId = 0;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& c : m_collections) {
            if (c.source == source && c.innerId == innerId) {
                outerId = c.outerId;
            }
        }
    }
    // A mouse not served is not heard either.
    if (outerId != 0 && m_input) {
        m_input(outerId, report);
    }
}

DeviceAccess* CombinedDeviceAccess::sourceOf(uint16_t outerId, uint16_t& innerId) {
    std::lock_guard lock(m_mutex);
    for (const auto& c : m_collections) {
        if (c.outerId == outerId && outerId != 0) {
            innerId = static_cast<uint16_t>(c.innerId);
            return m_sources[c.source].get();
        }
    }
    return nullptr;
}

bool CombinedDeviceAccess::writeReport(uint16_t deviceId, std::span<const uint8_t> report) {
    uint16_t innerId = 0;
    DeviceAccess* source = sourceOf(deviceId, innerId);
    return source != nullptr && source->writeReport(innerId, report);
}

bool CombinedDeviceAccess::readReport(uint16_t deviceId, std::span<uint8_t> buffer) {
    uint16_t innerId = 0;
    DeviceAccess* source = sourceOf(deviceId, innerId);
    return source != nullptr && source->readReport(innerId, buffer);
}

} // namespace oblen
