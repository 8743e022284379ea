/*
 * Finds the tone module among the candidate paths, opens it and keeps the engine that its entry
 * point makes. Load tries this a single time, whatever the outcome, and Play goes through Load
 * first, so without an engine Play does nothing. Available and Ready look only at the engine and
 * load nothing.
 */
#include "tone/Tone.h"

#include "tone/IToneEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <dlfcn.h>

namespace {

// Loads the first module found and returns its entry point; null, having
// said why, when none loads. The module stays loaded for the process's life.
TNewToneEngine LoadModule(const QStringList& candidates) {
  QString failure;
  for (const QString& path : candidates) {
    if (!QFile::exists(path)) continue;
    // RTLD_NOW resolves the module's functions here, so a missing one fails while the next
    // candidate can still be tried, not in a later call.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      failure = QString::fromLocal8Bit(dlerror());
      continue;
    }
    if (void* entry = dlsym(module, NewToneEngineSymbol)) return reinterpret_cast<TNewToneEngine>(entry);
    // Read before dlclose, which may replace the error text.
    failure = QString::fromLocal8Bit(dlerror());
    dlclose(module);
  }
  // Still empty only when no candidate exists; otherwise the last failure is reported.
  if (failure.isEmpty()) failure = QStringLiteral("not found in ") + candidates.join(QStringLiteral(", "));
  qWarning("Vornask plays no sound: its tone module cannot be loaded (%s).", qUtf8Printable(failure));
  return nullptr;
}

}  // namespace

QStringList TTone::ModuleCandidates() {
  const QDir program(QCoreApplication::applicationDirPath());
  return {program.filePath(QStringLiteral(VORNASK_TONE_MODULE_NAME)),
          QDir::cleanPath(program.filePath(QStringLiteral(VORNASK_TONE_MODULE_INSTALLED)))};
}

TTone::TTone(QObject* parent, QStringList moduleCandidates)
    : QObject(parent), FCandidates(std::move(moduleCandidates)) {}

TTone::~TTone() = default;

void TTone::Load() {
  if (FLoadTried) return;
  FLoadTried = true;
  if (const TNewToneEngine newEngine = LoadModule(FCandidates)) FEngine.reset(newEngine());
}

void TTone::Play(std::int32_t hertz, std::int32_t milliseconds) {
  Load();
  if (FEngine) FEngine->Play(hertz, milliseconds);
}

bool TTone::Available() const { return FEngine && FEngine->Available(); }

bool TTone::Ready() const { return FEngine != nullptr; }
