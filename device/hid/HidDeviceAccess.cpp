#include "device/hid/HidDeviceAccess.h"

#include "settings/Log.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <hidapi/hidapi.h>
#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace oblen {
namespace {

bool watchedPage(uint16_t page) {
    return page == kVendorUsagePage || page == kConsumerUsagePage;
}

void signalStop(int fd) {
    const uint64_t one = 1;
    (void)::write(fd, &one, sizeof one);
}

} // namespace

HidDeviceAccess::HidDeviceAccess() = default;

HidDeviceAccess::~HidDeviceAccess() {
    if (m_stopFd >= 0) {
        signalStop(m_stopFd);
    }
    if (m_monitorThread.joinable()) {
        m_monitorThread.join();
    }
    std::vector<std::string> paths;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& node : m_nodes) {
            paths.push_back(node->path);
        }
    }
    m_notify = nullptr; // nothing is told while shutting down
    for (const auto& path : paths) {
        removeNode(path);
    }
    if (m_monitor) {
        udev_monitor_unref(m_monitor);
    }
    if (m_udev) {
        udev_unref(m_udev);
    }
    if (m_stopFd >= 0) {
        ::close(m_stopFd);
    }
    hid_exit();
}

void HidDeviceAccess::configure(const DeviceConfig& config) {
    m_config = config;
}

void HidDeviceAccess::setInputCallback(InputCallback callback) {
    m_input = std::move(callback);
}

bool HidDeviceAccess::start(NotifyCallback notify) {
    if (m_monitorThread.joinable() || hid_init() != 0) {
        return false;
    }
    m_notify = std::move(notify);
    m_udev = udev_new();
    m_monitor = m_udev ? udev_monitor_new_from_netlink(m_udev, "udev") : nullptr;
    if (m_monitor == nullptr ||
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0) {
        logError(LogLayer::Device, "cannot watch for the mouse: no udev monitor");
        return false;
    }
    m_stopFd = ::eventfd(0, EFD_CLOEXEC);
    // The collections present now, then every arrival and removal from here on.
    if (hid_device_info* list = hid_enumerate(m_config.vendorId, m_config.productId)) {
        std::vector<std::string> paths;
        for (const hid_device_info* info = list; info; info = info->next) {
            if (std::find(paths.begin(), paths.end(), info->path) == paths.end()) {
                paths.push_back(info->path);
            }
        }
        hid_free_enumeration(list);
        for (const auto& path : paths) {
            addNode(path);
        }
    }
    m_monitorThread = std::thread([this] { monitorLoop(); });
    return true;
}

void HidDeviceAccess::monitorLoop() {
    pollfd fds[2] = {{udev_monitor_get_fd(m_monitor), POLLIN, 0}, {m_stopFd, POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            continue;
        }
        if (fds[1].revents != 0) {
            return;
        }
        udev_device* device = udev_monitor_receive_device(m_monitor);
        if (device == nullptr) {
            continue;
        }
        const char* action = udev_device_get_action(device);
        const char* node = udev_device_get_devnode(device);
        if (action && node) {
            const std::string what = action;
            if (what == "add") {
                addNode(node);
            } else if (what == "remove") {
                removeNode(node);
            }
        }
        udev_device_unref(device);
    }
}

uint16_t HidDeviceAccess::nextId() {
    m_lastId = static_cast<uint16_t>(m_lastId + 1);
    if (m_lastId == 0) {
        m_lastId = 1;
    }
    return m_lastId;
}

void HidDeviceAccess::addNode(const std::string& path) {
    std::vector<uint16_t> pages;
    if (hid_device_info* list = hid_enumerate(m_config.vendorId, m_config.productId)) {
        for (const hid_device_info* info = list; info; info = info->next) {
            if (path == info->path && watchedPage(info->usage_page) &&
                std::find(pages.begin(), pages.end(), info->usage_page) == pages.end()) {
                pages.push_back(info->usage_page);
            }
        }
        hid_free_enumeration(list);
    }
    if (pages.empty()) {
        return; // another device, or not one of the mouse's collections
    }
    hid_device* handle = hid_open_path(path.c_str());
    if (handle == nullptr) {
        logWarning(LogLayer::Device, "cannot open " + path + " (is the udev rule installed?)");
        return;
    }
    std::vector<DeviceState> arrived;
    {
        std::lock_guard lock(m_mutex);
        if (std::any_of(m_nodes.begin(), m_nodes.end(),
                        [&](const auto& n) { return n->path == path; })) {
            hid_close(handle);
            return;
        }
        auto node = std::make_unique<OpenNode>();
        node->path = path;
        node->handle = handle;
        for (const uint16_t page : pages) {
            node->collections.push_back({nextId(), page});
            arrived.push_back({1, node->collections.back().id, 0, page});
        }
        // Input reports are told under the configuration collection's identifier if the node
        // has one.
        const auto vendor =
            std::find_if(node->collections.begin(), node->collections.end(),
                         [](const Collection& c) { return c.usagePage == kVendorUsagePage; });
        const uint16_t inputId =
            vendor != node->collections.end() ? vendor->id : node->collections.front().id;
        node->stopFd = ::eventfd(0, EFD_CLOEXEC);
        node->reader = std::thread(
            [this, path, inputId, stopFd = node->stopFd] { readInput(path, inputId, stopFd); });
        m_nodes.push_back(std::move(node));
    }
    for (const auto& state : arrived) {
        logDebug(LogLayer::Device,
                 "collection " + std::to_string(state.deviceId) + " arrived on " + path);
        if (m_notify) {
            m_notify(state);
        }
    }
}

void HidDeviceAccess::removeNode(const std::string& path) {
    std::unique_ptr<OpenNode> node;
    {
        std::lock_guard lock(m_mutex);
        const auto found = std::find_if(m_nodes.begin(), m_nodes.end(),
                                        [&](const auto& n) { return n->path == path; });
        if (found == m_nodes.end()) {
            return;
        }
        node = std::move(*found);
        m_nodes.erase(found);
        hid_close(node->handle);
    }
    signalStop(node->stopFd);
    node->reader.join();
    ::close(node->stopFd);
    for (const auto& c : node->collections) {
        if (m_notify) {
            m_notify(DeviceState{0, c.id, 0, c.usagePage});
        }
    }
}

// Input reports are read from a descriptor of our own, so that the thread can wait for data
// and for its end at once instead of waking up at intervals.
void HidDeviceAccess::readInput(const std::string& path, uint16_t inputId, int stopFd) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return;
    }
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    uint8_t report[1024];
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (fds[1].revents != 0 || (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
            break;
        }
        const ssize_t got = ::read(fd, report, sizeof report);
        if (got > 0 && m_input) {
            m_input(inputId, std::span<const uint8_t>(report, static_cast<std::size_t>(got)));
        } else if (got < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
    }
    ::close(fd);
}

hid_device* HidDeviceAccess::handleOf(uint16_t deviceId) {
    for (const auto& node : m_nodes) {
        for (const auto& c : node->collections) {
            if (c.id == deviceId) {
                return node->handle;
            }
        }
    }
    return nullptr;
}

bool HidDeviceAccess::writeReport(uint16_t deviceId, std::span<const uint8_t> report) {
    std::lock_guard lock(m_mutex);
    hid_device* handle = handleOf(deviceId);
    if (handle == nullptr) {
        return false;
    }
    if (hid_send_feature_report(handle, report.data(), report.size()) < 0) {
        logDebug(LogLayer::Device,
                 "feature report to collection " + std::to_string(deviceId) + " failed");
        return false;
    }
    return true;
}

bool HidDeviceAccess::readReport(uint16_t deviceId, std::span<uint8_t> buffer) {
    std::lock_guard lock(m_mutex);
    hid_device* handle = handleOf(deviceId);
    if (handle == nullptr || buffer.empty()) {
        return false;
    }
    // A failed read must leave the buffer as the caller prepared it.
    std::vector<uint8_t> reply(buffer.begin(), buffer.end());
    if (hid_get_feature_report(handle, reply.data(), reply.size()) <= 0) {
        return false;
    }
    std::copy(reply.begin(), reply.end(), buffer.begin());
    return true;
}

} // namespace oblen
