#include "tools/tunectl/ProfileSetJson.h"

#include "settings/ProfileFields.h"
#include "settings/ini/IniValue.h"
#include "tools/tunectl/JsonOutput.h"

#include <QJsonArray>

namespace oblen::tunectl {
namespace {

QJsonObject buttonJson(const ButtonAssignment& b) {
    // The key block in the same uppercase hex as the files, without their checksum.
    const std::string hex = encodeBlock(b.KeyData);
    return {{"ButtonID", int(b.ButtonID)},
            {"ButtonFunc", int(b.ButtonFunc)},
            {"LoopNumber", int(b.LoopNumber)},
            {"KeyNumber", int(b.KeyNumber)},
            {"KeyData", QString::fromStdString(hex.substr(0, hex.size() - 2))},
            {"MacroName", jsonText(b.MacroName)}};
}

QJsonObject recordJson(const ProfileRecord& r) {
    QJsonObject record;
    for (const auto& field : kProfileFields) {
        forEachValue(r, field, [&](std::string_view key, int32_t value) {
            record.insert(QString::fromLatin1(key.data(), qsizetype(key.size())), value);
        });
    }
    QJsonArray stages;
    for (const DpiStage& d : r.DPIStageValue) {
        stages.append(QJsonArray{d.Enabled, d.ValueX, d.ValueY, d.Locked});
    }
    QJsonArray ledStates;
    for (const LedModeState& l : r.LEDSTATE_INFO) {
        ledStates.append(QJsonArray{l.Extra, l.Level});
    }
    QJsonArray buttons;
    for (const ButtonAssignment& b : r.buttons) {
        buttons.append(buttonJson(b));
    }
    record.insert("DPIStageValue", stages);
    record.insert("LEDSTATE_INFO", ledStates);
    record.insert("buttons", buttons);
    return record;
}

} // namespace

void writeProfileSetJson(std::ostream& out, const ProfileSet& set) {
    QJsonArray profiles;
    for (const ProfileRecord& r : set.profiles) {
        profiles.append(recordJson(r));
    }
    out << compactJson({{"GroupID", set.GroupID}, {"profiles", profiles}}) << '\n';
}

} // namespace oblen::tunectl
