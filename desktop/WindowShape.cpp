/*
 * Cuts a widget to the non-transparent part of a picture that the caller draws on request.
 * ShapeToPicture chooses the way: with an X11 connection that has the Shape extension, a TX11Shape
 * stays with the window and sends the shape anew whenever the native window or its screen changes.
 * Otherwise the widget gets a mask once.
 */
#include "desktop/WindowShape.h"

#include <QBitmap>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <utility>
#include <vector>

namespace {

// The picture's non-transparent pixels, in its own (device) pixels.
QRegion OpaquePixels(const QImage& picture) {
  QImage mask = picture.createAlphaMask();
  mask.setDevicePixelRatio(1);
  return QRegion(QBitmap::fromImage(mask));
}

xcb_connection_t* ShapingConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return nullptr;
  // The reply belongs to xcb's own cache, so it is not freed here.
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
  return shape && shape->present ? connection : nullptr;
}

// Qt would scale a mask up to the device pixels, whole window pixels grown
// into blocks; the X server takes the device pixels' shape itself.
class TX11Shape : public QObject {
 public:
  TX11Shape(QWidget* window, xcb_connection_t* connection, TShapePicture picture)
      : QObject(window), FWindow(window), FConnection(connection), FPicture(std::move(picture)) {
    window->installEventFilter(this);
    // A native window that exists already need not send another WinIdChange, so it is shaped at
    // once.
    if (window->testAttribute(Qt::WA_WState_Created)) Follow();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == FWindow && event->type() == QEvent::WinIdChange) Follow();
    return false;
  }

 private:
  // Shaped now, and anew on each screen of the native window.
  void Follow() {
    QWindow* native = FWindow->windowHandle();
    if (!native) return;
    // Connects once for each native window, or every WinIdChange would add another Apply per
    // screen change.
    if (native != FFollowed) {
      FFollowed = native;
      connect(native, &QWindow::screenChanged, this, &TX11Shape::Apply);
    }
    Apply();
  }

  void Apply() {
    const QWindow* native = FWindow->windowHandle();
    if (!native) return;
    // At ratio 2, a picture for a window 100 wide should come back 200 pixels wide, and its
    // rectangles are sent unscaled.
    const QRegion region = OpaquePixels(FPicture(native->devicePixelRatio()));
    std::vector<xcb_rectangle_t> rectangles;
    for (const QRect& r : region)
      rectangles.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                            static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height())});
    const auto id = static_cast<xcb_window_t>(FWindow->winId());
    // SO_SET replaces the earlier shape, so repeated calls do not add up.
    for (xcb_shape_kind_t kind : {XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_INPUT})
      xcb_shape_rectangles(FConnection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                           static_cast<uint32_t>(rectangles.size()), rectangles.data());
    // xcb only queues requests; without the flush the new shape could wait for later traffic.
    xcb_flush(FConnection);
  }

  QWidget* FWindow;
  xcb_connection_t* FConnection;
  TShapePicture FPicture;
  QPointer<QWindow> FFollowed;  // the native window whose screen changes reshape the window
};

}  // namespace

void ShapeToPicture(QWidget* window, TShapePicture picture) {
  if (xcb_connection_t* connection = ShapingConnection()) {
    // The window is the parent and deletes this object.
    new TX11Shape(window, connection, std::move(picture));
    return;
  }
  window->setMask(QBitmap::fromImage(picture(1).createAlphaMask()));
}
