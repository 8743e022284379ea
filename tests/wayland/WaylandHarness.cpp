/*
 * Drives the real program under sway through outside tools: swaymsg for the window tree and the
 * output's mode, grim for pictures, wtype for keys and a helper process for the pointer. A launch
 * starts the program with private config and cache directories, then polls sway's tree until the
 * main window is shown and has stopped moving. The window's last known place is kept from then on,
 * and pointer moves and grabs add it to client coordinates without asking sway again. The desktop
 * class at the end puts this behind the shared scenarios' interface and adds the output's scale.
 */
#include "WaylandHarness.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>

namespace wl {

namespace {

using namespace std::chrono_literals;
using e2e::RunCommand;
using e2e::WaitUntil;

// The output's size in layout pixels, which the tests keep at 1280 x 1024.
constexpr int LayoutWidth = 1280;
constexpr int LayoutHeight = 1024;

// wtype's virtual keyboard needs a moment to reach the client before its
// first key counts.
const QStringList WtypeStart = {"-s", "400"};

QRect RectOf(const QJsonObject& rect) {
  return QRect(rect["x"].toInt(), rect["y"].toInt(), rect["width"].toInt(), rect["height"].toInt());
}

// Walks the tree depth first. Only nodes with a pid are windows; outputs, workspaces and plain
// containers have none and are just passed through. Floating windows hang under a list of their
// own, so both lists are followed.
void Collect(const QJsonObject& node, std::vector<TWindow>& windows) {
  if (node.contains("pid")) {
    TWindow w;
    w.Pid = node["pid"].toInteger();
    w.Title = node["name"].toString();
    w.AppId = node["app_id"].toString();
    w.Rect = RectOf(node["rect"].toObject());
    w.Focused = node["focused"].toBool();
    w.Visible = node["visible"].toBool();
    windows.push_back(w);
  }
  for (const char* children : {"nodes", "floating_nodes"})
    for (const QJsonValue& child : node[children].toArray()) Collect(child.toObject(), windows);
}

}  // namespace

// An empty result means no windows or a swaymsg that failed; callers can't tell the two apart.
std::vector<TWindow> Windows() {
  std::vector<TWindow> windows;
  const e2e::TCommandResult r = RunCommand("swaymsg", {"-t", "get_tree"});
  if (r.Finished && r.ExitCode == 0) Collect(QJsonDocument::fromJson(r.Output).object(), windows);
  return windows;
}

bool SwayMsg(const QStringList& arguments) {
  const e2e::TCommandResult r = RunCommand("swaymsg", arguments);
  return r.Finished && r.ExitCode == 0;
}

QImage Screenshot() { return e2e::PictureFrom("grim", {"-"}); }

void SaveScreenIfFailed() { e2e::SaveScreenIfFailed("wayland", Screenshot); }

// --- The pointer ------------------------------------------------------------

TPointer& TPointer::Instance() {
  static TPointer pointer;
  return pointer;
}

TPointer::~TPointer() {
  if (FTool.state() == QProcess::NotRunning) return;
  FTool.closeWriteChannel();  // the tool ends with its input
  if (!FTool.waitForFinished(2000)) FTool.kill();
  FTool.waitForFinished(2000);
}

// Starts the tool on first use, or again if it has ended, and waits for its "ready" line. After
// that each command is answered by one line, which is read before returning so that replies stay
// in step with commands.
bool TPointer::Command(const QString& line) {
  if (FTool.state() == QProcess::NotRunning) {
    FTool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FTool.start(QStringLiteral(VORNASK_WAYLAND_POINTER),
                {QString::number(LayoutWidth), QString::number(LayoutHeight)});
    if (!FTool.waitForStarted(5000)) return false;
    // Output can arrive in pieces, so one successful wait does not yet mean a whole line.
    while (!FTool.canReadLine())
      if (!FTool.waitForReadyRead(5000)) return false;
    if (FTool.readLine().trimmed() != "ready") return false;
  }
  FTool.write((line + '\n').toLatin1());
  while (!FTool.canReadLine())
    if (!FTool.waitForReadyRead(5000)) return false;
  return FTool.readLine().trimmed() == "ok";
}

bool TPointer::Move(QPoint layout) {
  return Command(QStringLiteral("move %1 %2").arg(layout.x()).arg(layout.y()));
}

bool TPointer::Down(int button) { return Command(QStringLiteral("down %1").arg(button)); }

bool TPointer::Up(int button) { return Command(QStringLiteral("up %1").arg(button)); }

bool TPointer::Click(int button) { return Down(button) && Up(button); }

// --- The program ------------------------------------------------------------

TWaylandVornask::~TWaylandVornask() {
  if (FProcess.state() != QProcess::NotRunning) {
    FProcess.kill();
    FProcess.waitForFinished(5000);
  }
}

void TWaylandVornask::WriteStore(const QByteArray& ini) {
  QDir(FConfig.path()).mkpath("Kelvadyne");
  QFile file(IniPath());
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(ini);
}

bool TWaylandVornask::Launch(const QMap<QString, QString>& environment) {
  QProcessEnvironment env = e2e::ProgramEnvironment();
  env.insert("XDG_CONFIG_HOME", FConfig.path());
  env.insert("XDG_CACHE_HOME", FCache.path());
  // The platform the game picks itself with WAYLAND_DISPLAY set, although
  // the X server's DISPLAY is there too, as in a Wayland session.
  env.remove("QT_QPA_PLATFORM");
  env.remove("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION");
  // Applied last, so a test can override the private directories or set again a variable removed
  // above. IniPath() still points into FConfig then.
  for (auto it = environment.begin(); it != environment.end(); ++it) env.insert(it.key(), it.value());
  FProcess.setProcessEnvironment(env);
  FProcess.setStandardOutputFile(QProcess::nullDevice());
  FProcess.setStandardErrorFile(FConfig.filePath("stderr.log"));
  FProcess.start(QStringLiteral(VORNASK_BINARY), {});
  if (!FProcess.waitForStarted(10000)) return false;
  if (!WaitFor("Vornask", 15s)) return false;
  // sway may map a floating window first and centre it a moment later.
  QRect last;
  // Settled means two equal readings in a row. The first never counts, as last starts out null:
  // places 0,0 then 244,225 then 244,225 end the wait at the third. The calls also fill FGeometry
  // for the pointer and Grab().
  return WaitUntil(
      [&] {
        const QRect now = Geometry();
        const bool settled = now.isValid() && now == last;
        last = now;
        return settled;
      },
      5s, 150ms);
}

// The pid keeps out other programs' windows with a like title, and Visible those sway holds but
// does not show, as in its scratchpad.
std::optional<TWindow> TWaylandVornask::Find(const QString& title) const {
  for (const TWindow& w : Windows())
    if (w.Pid == Pid() && w.Visible && w.Title.startsWith(title)) return w;
  return std::nullopt;
}

std::optional<TWindow> TWaylandVornask::WaitFor(const QString& title, std::chrono::milliseconds timeout) const {
  std::optional<TWindow> found;
  WaitUntil([&] { return (found = Find(title)).has_value(); }, timeout, 100ms);
  return found;
}

bool TWaylandVornask::WaitForNo(const QString& title, std::chrono::milliseconds timeout) const {
  return WaitUntil([&] { return !Find(title); }, timeout, 100ms);
}

// While the main window is not shown, this returns its last known place. Call it after the window
// has moved, since MouseTo() and Grab() use the stored value.
QRect TWaylandVornask::Geometry() {
  if (const std::optional<TWindow> main = Find("Vornask")) FGeometry = main->Rect;
  return FGeometry;
}

void TWaylandVornask::Key(const QString& keys) {
  QStringList arguments = WtypeStart;
  for (const QString& key : keys.split(' ', Qt::SkipEmptyParts)) arguments << "-k" << key;
  RunCommand("wtype", arguments);
}

void TWaylandVornask::Hold(const QString& key, std::chrono::milliseconds time) {
  // For Right and 300 ms wtype gets "-s 400 -P Right -s 300 -p Right": wait, press, wait, release.
  RunCommand("wtype", WtypeStart + QStringList{"-P", key, "-s", QString::number(time.count()), "-p", key});
}

void TWaylandVornask::KeysApart(const QString& first, std::chrono::milliseconds gap,
                                const QString& second) {
  RunCommand("wtype", WtypeStart + QStringList{"-k", first, "-s", QString::number(gap.count()), "-k", second});
}

void TWaylandVornask::Type(const QString& text) { RunCommand("wtype", WtypeStart + QStringList{"-d", "30", text}); }

void TWaylandVornask::ClickAt(QPoint client, int button) {
  MouseTo(client);
  TPointer::Instance().Click(button);
}

QImage TWaylandVornask::Grab(const QRect& client) { return Screenshot().copy(client.translated(FGeometry.topLeft())); }

QByteArray TWaylandVornask::ErrorOutput() const {
  QFile log(FConfig.filePath("stderr.log"));
  return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

bool TWaylandVornask::WaitForExit(std::chrono::milliseconds timeout) {
  // waitForFinished() returns false for a process that has already ended, so that case is answered
  // first.
  if (FProcess.state() == QProcess::NotRunning) return true;
  return FProcess.waitForFinished(static_cast<int>(timeout.count()));
}

// --- The desktop ------------------------------------------------------------

TWaylandDesktop::~TWaylandDesktop() {
  FGame.reset();  // the program goes before its output changes under it
  if (FScale != 1) SwayMsg({QStringLiteral("output HEADLESS-1 mode %1x%2 scale 1").arg(LayoutWidth).arg(LayoutHeight)});
}

bool TWaylandDesktop::LaunchAtScaleTwo() {
  if (!SwayMsg({QStringLiteral("output HEADLESS-1 mode %1x%2 scale 2").arg(2 * LayoutWidth).arg(2 * LayoutHeight)}))
    return false;
  // Set before the steps that may still fail, so the destructor restores the output even then.
  FScale = 2;
  const QSize device(2 * LayoutWidth, 2 * LayoutHeight);
  // Waits for a 2560 x 2048 picture, so the program starts only once the new mode is in effect.
  return WaitUntil([&] { return Screenshot().size() == device; }, 5s) && FGame->Launch();
}

QRect TWaylandDesktop::DeviceGeometry() {
  const QRect layout = FGame->Geometry();
  // At scale 2 a window at 244,225 of 792 x 573 becomes 488,450 of 1584 x 1146, which matches
  // grim's pixels.
  return QRect(FScale * layout.topLeft(), FScale * layout.size());
}

std::optional<QRect> TWaylandDesktop::FindWindow(const QString& title) {
  if (const std::optional<TWindow> window = FGame->Find(title)) return window->Rect;
  return std::nullopt;
}

}  // namespace wl
