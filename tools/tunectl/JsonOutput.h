#pragma once

#include <QJsonObject>
#include <QString>
#include <string>
#include <string_view>

namespace oblen::tunectl {

// Text from the files, which may hold any bytes, as a JSON string value: JSON must be UTF-8,
// so bytes that are no UTF-8 become U+FFFD.
QString jsonText(std::string_view text);

// One line of JSON without its line end; scripts read each record as a line.
std::string compactJson(const QJsonObject& object);

} // namespace oblen::tunectl
