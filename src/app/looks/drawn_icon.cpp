/*
 * Builds QIcons whose pixmaps come from a picture function, drawn only when a given pixel size and
 * mode is first asked for. IconOfSizes packs the function and the offered sizes into one shared
 * Pictures record. Each engine clone Qt makes points at that same record, so a pixmap drawn
 * through one copy is reused by all of them. Both pixmap and paint go through scaledPixmap, which
 * checks the cache first and draws a Normal pixmap from the function. The other modes are made
 * from the Normal pixmap by the widget style.
 */
#include "app/looks/drawn_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <map>
#include <memory>
#include <utility>

namespace pitdesk::app {
namespace {

// A shared picture function and the pixmaps drawn so far, shared by the
// copies Qt makes of the icon.
struct Pictures {
  std::function<QImage(int size)> draw;
  QList<int> sizes;  // offered
  // Keyed by device pixels rather than logical size, and by mode only: the state is ignored, so On
  // and Off share one pixmap.
  std::map<std::pair<int, int>, QPixmap> drawn;  // (pixels, mode) -> pixmap
};

class DrawnIconEngine : public QIconEngine {
 public:
  explicit DrawnIconEngine(std::shared_ptr<Pictures> pictures) : pictures_(std::move(pictures)) {}

  QIconEngine* clone() const override { return new DrawnIconEngine(pictures_); }
  QString key() const override { return QStringLiteral("pitdesk-drawn"); }
  // An icon made from an empty function is null, and scaledPixmap returns an empty pixmap for it.
  bool isNull() override { return !pictures_->draw; }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (int side : pictures_->sizes) sizes.append({side, side});
    return sizes;
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    const int side = std::min(size.width(), size.height());
    if (side <= 0 || !pictures_->draw) return {};
    // Device pixels: a 16-unit request at scale 1.5 draws a 24-pixel picture.
    const int pixels = qRound(side * scale);
    const auto key = std::make_pair(pixels, static_cast<int>(mode));
    if (auto found = pictures_->drawn.find(key); found != pictures_->drawn.end()) return found->second;
    // Non-Normal modes first fetch the Normal pixmap, which caches it on the way, then hand it to
    // the style to restyle.
    QPixmap drawn = mode == QIcon::Normal ? QPixmap::fromImage(pictures_->draw(pixels))
                                          : styled(mode, scaledPixmap(size, QIcon::Normal, QIcon::Off, scale));
    // Setting the ratio makes a 24-pixel drawing made at scale 1.5 take 16 logical units when
    // painted.
    drawn.setDevicePixelRatio(scale);
    pictures_->drawn.emplace(key, drawn);
    return drawn;
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // Uses the target's own pixel ratio, so a high-density screen gets a finer drawing; with no
    // device the ratio is 1.0.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
  }

 private:
  // Disabled, active and selected pictures as the style makes them from the
  // normal one, as for any other icon.
  static QPixmap styled(QIcon::Mode mode, const QPixmap& normal) {
    // With no QApplication there is no widget style, so every mode shows the Normal pixmap
    // unchanged.
    auto* widgets = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!widgets) return normal;
    QStyleOption option(0);
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, normal, &option);
  }

  std::shared_ptr<Pictures> pictures_;
};

}  // namespace

QIcon IconOfSizes(std::function<QImage(int size)> picture, QList<int> sizes) {
  auto pictures = std::make_shared<Pictures>();
  pictures->draw = std::move(picture);
  pictures->sizes = std::move(sizes);
  return QIcon(new DrawnIconEngine(std::move(pictures)));
}

}  // namespace pitdesk::app
