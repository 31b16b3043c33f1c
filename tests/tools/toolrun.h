#pragma once

#include "support/programrun.h"
#include "support/qstringprinter.h"

#include <QString>
#include <QStringList>

// Runs the built mklibrary and collects what it said.
lumora::testsupport::ProgramRun runMklibrary(const QStringList& args);

// The built program folder and the library in it.
QString programFolder();
QString programFile(const QString& relative);
