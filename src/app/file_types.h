#pragma once

#include <QString>
#include <QStringList>

#include "app/prompts.h"
#include "worktext/open_kind.h"

namespace qlx {

// The filters of the work-text file dialog; the dialog counts them from 1.
QStringList WorkTextFilters();

// The filter the dialog starts on: the proposed name's extension, or else the kind of file the
// last command asked for.
int InitialFilter(const QString& proposedName, OpenKind kind);

// The extension added to a typed name without one, once the user picks `filter`.
QString DefaultExtensionAfter(int filter, const QString& current);

// The open dialog of a control-point file, for 碎部点坐标计算 and for the known heights of
// 限差设置.
FileRequest ControlPointFileRequest();

inline const QString kInitialDefaultExtension = QStringLiteral("DAT");

}  // namespace qlx
