#include "ui/Tone.h"

#include "ui/ToneEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <dlfcn.h>

#include <atomic>
#include <thread>

struct TTone::TImpl {
  QStringList Candidates;
  std::jthread Loader;
  std::atomic<TNewToneEngine> NewEngine{nullptr};
  std::unique_ptr<IToneEngine> Engine;  // on this thread, once the module is loaded
};

namespace {

// Loads the first module found and returns its entry point; null, having
// said why, when none loads. The module stays loaded for the process's life.
TNewToneEngine LoadModule(const QStringList& candidates) {
  QString failure;
  for (const QString& path : candidates) {
    if (!QFile::exists(path)) continue;
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      failure = QString::fromLocal8Bit(dlerror());
      continue;
    }
    if (void* entry = dlsym(module, NewToneEngineSymbol)) return reinterpret_cast<TNewToneEngine>(entry);
    failure = QString::fromLocal8Bit(dlerror());
    dlclose(module);
  }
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
    : QObject(parent), FImpl(std::make_unique<TImpl>()) {
  FImpl->Candidates = std::move(moduleCandidates);
}

void TTone::Load() {
  if (FImpl->Loader.joinable() || FImpl->NewEngine) return;
  FImpl->Loader = std::jthread([this, candidates = FImpl->Candidates] {
    FImpl->NewEngine = LoadModule(candidates);
    if (FImpl->NewEngine) QMetaObject::invokeMethod(this, &TTone::StartEngine, Qt::QueuedConnection);
  });
}

TTone::~TTone() {
  if (FImpl->Loader.joinable()) FImpl->Loader.join();
}

// Once the module is in: the engine reaches for the audio server on its own
// thread, well before the first game's first burst.
void TTone::StartEngine() {
  if (FImpl->Engine) return;
  if (FImpl->Loader.joinable()) FImpl->Loader.join();
  if (const TNewToneEngine newEngine = FImpl->NewEngine) FImpl->Engine.reset(newEngine());
}

void TTone::Play(std::int32_t hertz, std::int32_t milliseconds) {
  if (!FImpl->Engine) {
    if (FImpl->NewEngine) StartEngine();
    else Load();
  }
  if (FImpl->Engine) FImpl->Engine->Play(hertz, milliseconds);
}

bool TTone::Available() const { return FImpl->Engine && FImpl->Engine->Available(); }

bool TTone::Ready() const { return FImpl->Engine != nullptr; }
