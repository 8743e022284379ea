#include "desktop/Translucency.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QPainter>
#include <QWidget>

#include <xcb/xcb.h>

#include <string>

namespace {

// An X11 compositing manager owns the selection _NET_WM_CM_S<screen>.
bool X11CompositorRuns() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return false;
  const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
  for (int screen = 0; screen < screens; ++screen) {
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    if (!atom) continue;
    const xcb_atom_t selection = atom->atom;
    free(atom);
    if (selection == XCB_ATOM_NONE) continue;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    free(owner);
    if (owned) return true;
  }
  return false;
}

// The window's whole drawing, its children's included, put down at the
// window's opacity. Qt paints a window's opaque children (the help text's
// page, a line) straight into the window's buffer, where their last drawing
// stays beneath; drawing at an opacity over it would add up, so what is to be
// drawn anew is cleared first.
class TWindowOpacity : public QGraphicsOpacityEffect {
 public:
  using QGraphicsOpacityEffect::QGraphicsOpacityEffect;

 protected:
  void draw(QPainter* painter) override {
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Clear);
    painter->fillRect(boundingRect(), Qt::transparent);
    painter->restore();
    QGraphicsOpacityEffect::draw(painter);
  }
};

}  // namespace

bool CompositorBlends() {
  const QString platform = QGuiApplication::platformName();
  if (platform.startsWith(QLatin1String("wayland"))) return true;
  if (platform == QLatin1String("xcb")) return X11CompositorRuns();
  return false;
}

bool MakeTranslucent(QWidget* window, bool blended) {
  if (!blended) {
    window->setWindowOpacity(WindowAlpha / 255.0);
    return false;
  }
  window->setAttribute(Qt::WA_TranslucentBackground);
  // A translucent window paints no background of its own; this one keeps its
  // window colour, which the opacity below then lets through.
  window->setAttribute(Qt::WA_NoSystemBackground, false);
  window->setAutoFillBackground(true);
  auto* opacity = new TWindowOpacity(window);
  // The raster engine cuts an opacity down to 1/256 steps; half a step of
  // 255 more lands on exactly WindowAlpha.
  opacity->setOpacity((WindowAlpha + 0.5) / 255.0);
  window->setGraphicsEffect(opacity);
  return true;
}
