#pragma once

#include <QJsonArray>
#include <QString>

namespace lumora::reg {
class reg_api;
}

namespace lumora::marks {

// A list kept as one JSON text in the value "Liste" of a registry key. A
// value that is missing or not a list (damaged, or written by hand) reads
// as an empty list.
QJsonArray readStoredList(reg::reg_api& api, const QString& key);
void writeStoredList(reg::reg_api& api, const QString& key, const QJsonArray& list);

}  // namespace lumora::marks
