#pragma once
// The picture the main window showed when it last started, kept in the
// user's cache. The next start shows it as its first frame, before the fonts
// of the captions and the title are loaded (most of a start's work beyond
// the window itself), and paints the real window under it right after.
//
// A picture is kept with a key naming everything the window's first picture
// depends on; one kept for another key is never shown. The file is a cache:
// a missing, foreign or damaged one is only a start without it.

#include <QByteArray>
#include <QImage>
#include <QString>

class TFirstFrame {
 public:
  explicit TFirstFrame(QString fileName);

  // Where the program keeps it: in the user's cache directory.
  static QString DefaultFile();

  const QString& FileName() const { return FFileName; }

  // The picture kept for key, with its device pixel ratio; a null image
  // when none is kept for it.
  QImage Load(const QByteArray& key) const;
  // Keeps the picture for key, replacing the file whole; false when it
  // cannot be written.
  bool Save(const QByteArray& key, const QImage& picture) const;

 private:
  QString FFileName;
};

// What every key holds beside the window's own state: the program's build,
// the Qt it runs on, the display platform, and the fonts' configuration.
QByteArray FirstFrameStamp();
