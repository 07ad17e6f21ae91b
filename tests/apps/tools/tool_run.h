#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

namespace orv::test {

// One run of the orvled binary: its exit status (-1 when it crashed) and output.
struct ToolRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun Orvled(const QStringList& args,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

}  // namespace orv::test
