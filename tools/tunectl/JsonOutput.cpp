#include "tools/tunectl/JsonOutput.h"

#include "settings/TextEncoding.h"

#include <QJsonDocument>

namespace oblen::tunectl {

QString jsonText(std::string_view text) {
    return QString::fromStdString(replaceInvalidUtf8(text));
}

std::string compactJson(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace oblen::tunectl
