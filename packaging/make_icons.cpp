// Writes the installed icons at build time: the program's icon and the
// session file icon in the hicolor sizes, from the emblem the splash shows.
//   pitdesk-make-icons OUTDIR
// makes OUTDIR/hicolor/NxN/apps/pitdesk.png and
// OUTDIR/hicolor/NxN/mimetypes/application-x-pitdesk-session.png.
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "app/looks/emblem.h"
#include "session/atomic_file.h"

namespace {

void WritePng(const QString& path, const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw pitdesk::FileWriteError("cannot make " + path.toStdString());
  if (!QDir().mkpath(QFileInfo(path).path()))
    throw pitdesk::FileWriteError("cannot make the folder of " + path.toStdString());
  pitdesk::WriteFileAtomically(path.toStdString(), std::string_view(png.constData(), std::size_t(png.size())));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pitdesk-make-icons OUTDIR\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");  // pictures only; no display needed
  QGuiApplication app(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("hicolor/%1x%1/").arg(size);
    const struct {
      QString path;
      QImage image;
    } icons[] = {{folder + "apps/pitdesk.png", pitdesk::app::ProgramIcon(size)},
                 {folder + "mimetypes/application-x-pitdesk-session.png", pitdesk::app::SessionFileIcon(size)}};
    for (const auto& icon : icons) {
      try {
        WritePng(out.filePath(icon.path), icon.image);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "pitdesk-make-icons: %s\n", e.what());
        return 1;
      }
    }
  }
  return 0;
}
