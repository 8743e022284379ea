/*
 * Passes each error message to one replaceable function, kept in a function-local static so that
 * it is ready at the first report, however early that comes.
 */
#include "desktop/ErrorReport.h"

#include <QMessageBox>

#include <utility>

namespace {

void ShowMessageBox(const QString& message) {
  QMessageBox::critical(nullptr, QStringLiteral("Vornask"), message);
}

TErrorReporter& CurrentReporter() {
  static TErrorReporter reporter = ShowMessageBox;
  return reporter;
}

}  // namespace

void ReportError(const QString& message) { CurrentReporter()(message); }

TErrorReporter SetErrorReporter(TErrorReporter reporter) {
  if (!reporter) reporter = ShowMessageBox;
  return std::exchange(CurrentReporter(), std::move(reporter));
}
