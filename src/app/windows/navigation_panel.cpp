#include "app/windows/navigation_panel.h"

#include <QEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/looks/command_icons.h"
#include "analysis/records.h"
#include "app/grids/name_list_grid.h"
#include "language/core_translator.h"
#include "session/texts.h"
#include "app/windows/records_panel.h"

namespace pitdesk::app {
namespace {

constexpr int kSlotRole = Qt::UserRole + 1;

// Captions the items show until a decoding sets them (translated with tr()).
const char* const kInfoDesignCaptions[kInfoItems] = {
    QT_TRANSLATE_NOOP("pitdesk::app::NavigationPanel", "Model:"),
    QT_TRANSLATE_NOOP("pitdesk::app::NavigationPanel", "Version:"),
    QT_TRANSLATE_NOOP("pitdesk::app::NavigationPanel", "Serial No:"),
    QT_TRANSLATE_NOOP("pitdesk::app::NavigationPanel", "Manufacture Date:"),
    QT_TRANSLATE_NOOP("pitdesk::app::NavigationPanel", "Owner:"),
    QT_TRANSLATE_NOOP("pitdesk::app::NavigationPanel", "Language:"),
    QT_TRANSLATE_NOOP("pitdesk::app::NavigationPanel", "Speed:"),
    QT_TRANSLATE_NOOP("pitdesk::app::NavigationPanel", "Temperature:"),
    QT_TRANSLATE_NOOP("pitdesk::app::NavigationPanel", "Clock:"),
    QT_TRANSLATE_NOOP("pitdesk::app::NavigationPanel", "Beeper:"),
    QT_TRANSLATE_NOOP("pitdesk::app::NavigationPanel", "Multistart:"),
    QT_TRANSLATE_NOOP("pitdesk::app::NavigationPanel", "LED feedback:")};

// A caption as the program's language has it.
QString Shown(const Caption& caption) { return QString::fromStdString(caption.text(language::CoreTranslator())); }

QListWidget* makeList(QWidget* parent, const QString& name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setFrameShape(QFrame::NoFrame);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSpacing(1);
  list->setTextElideMode(Qt::ElideRight);
  return list;
}

// The rows come from the workspace; the headers from the decoding.
void takeHeaders(const NameGrid& cells, std::array<std::string, 2>& headers) {
  // A grid no decoding has filled yet keeps its design headers.
  if (!cells[0][0].empty()) headers = {cells[0][0].str(), cells[0][1].str()};
}

}  // namespace

NavigationPanel::NavigationPanel(QWidget* parent) : QToolBox(parent) {
  setObjectName("NavBar");
  gridHeaders_ = {{{std::string(texts::kNameHeader), std::string(texts::kOdometerHeader)},
                   {std::string(texts::kNameHeader), std::string(texts::kLengthHeader)}}};
  pages_[SessionInfo] = createSessionPage();
  pages_[Drivers] = createGridPage(DriverGrid_, UpdateDriversBtn_, "DriverGrid", "UpdateDriversBtn");
  pages_[Tracks] = createGridPage(TrackGrid_, UpdateTracksBtn_, "TrackGrid", "UpdateTracksBtn");
  driverList_ = new NameListGrid(*DriverGrid_);
  trackList_ = new NameListGrid(*TrackGrid_);
  driverList_->setRows({});
  trackList_->setRows({});
  pages_[DeviceInfo] = createInfoPage();
  icons_ = {CommandIcon(CommandPicture::Sessions), CommandIcon(CommandPicture::Drivers),
            CommandIcon(CommandPicture::Tracks), CommandIcon(CommandPicture::DeviceInfo)};
  // Records: the best laps of the image's sessions.
  pages_[Records] = records_ = new RecordsPanel(this);
  captions_[Records] = tr("Records");
  icons_[Records] = CommandIcon(CommandPicture::Timing);
  for (int g = 0; g < GroupCount; ++g) addItem(pages_[g], icons_[g], captions_[g]);
  retranslate();
}

void NavigationPanel::changeEvent(QEvent* event) {
  QToolBox::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

void NavigationPanel::retranslate() {
  setGroupCaption(SessionInfo, language::CoreText(texts::kCaptionsContext, texts::kSessionInfoGroup));
  setGroupCaption(Drivers, language::CoreText(texts::kCaptionsContext, texts::kDriversGroup));
  setGroupCaption(Tracks, language::CoreText(texts::kCaptionsContext, texts::kTracksGroup));
  setGroupCaption(DeviceInfo, deviceInfoCaption());
  setGroupCaption(Records, tr("Records"));
  for (QPushButton* button : {UpdateDriversBtn_, UpdateTracksBtn_}) button->setText(tr("&Update"));
  showGridHeaders();
  showInfoCaptions();
  showSessionCaptions();
}

QString NavigationPanel::deviceInfoCaption() const {
  return language::CoreText(texts::kCaptionsContext,
                            model_ == DeviceModel::Celvo ? texts::kCelvoInfoGroup : texts::kOrvaneInfoGroup);
}

void NavigationPanel::showGridHeaders() {
  QTableWidget* grids[2] = {DriverGrid_, TrackGrid_};
  for (int g = 0; g < 2; ++g)
    grids[g]->setHorizontalHeaderLabels({language::CoreText(texts::kCaptionsContext, gridHeaders_[g][0]),
                                         language::CoreText(texts::kCaptionsContext, gridHeaders_[g][1])});
}

void NavigationPanel::showInfoCaptions() {
  for (int i = 0; i < kInfoItems; ++i) {
    const auto& caption = infoCaptions_.items[i];
    infoList_->item(i)->setText(caption ? Shown(*caption) : tr(kInfoDesignCaptions[i]));
  }
}

void NavigationPanel::showSessionCaptions() {
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    const auto& caption = sessionCaptions_[slot];
    sessionEntry(slot)->setText(caption ? Shown(*caption) : tr("Session %1").arg(slot));
  }
}

QSize NavigationPanel::sizeHint() const {
  const QFontMetrics metrics = sessionList_->fontMetrics();
  const int caption = metrics.horizontalAdvance(QStringLiteral("Session 20:  28/12-2026 23:59 ")) +
                      20 * metrics.averageCharWidth();
  const int chrome = 2 * sessionList_->frameWidth() + 4 * sessionList_->spacing() +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  return {caption + chrome, QToolBox::sizeHint().height()};
}

QWidget* NavigationPanel::createSessionPage() {
  sessionList_ = makeList(this, "SessionNavBar");
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    auto* item = new QListWidgetItem(sessionList_);
    item->setData(kSlotRole, slot);
    item->setHidden(true);  // shown by decoding for recorded slots
  }
  connect(sessionList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    emit sessionEntryClicked(item->data(kSlotRole).toInt());
  });
  return sessionList_;
}

QWidget* NavigationPanel::createGridPage(QTableWidget*& grid, QPushButton*& button,
                                         const QString& name, const QString& buttonName) {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 4);
  grid = new QTableWidget(kGridRows - 1, 2, page);
  grid->setObjectName(name);
  grid->verticalHeader()->setDefaultSectionSize(21);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  grid->horizontalHeader()->setMinimumSectionSize(70);
  layout->addWidget(grid, 1);
  button = new QPushButton(page);
  button->setObjectName(buttonName);
  button->setEnabled(false);  // a transfer command: needs an attached timer
  layout->addWidget(button, 0, Qt::AlignRight);
  return page;
}

QWidget* NavigationPanel::createInfoPage() {
  infoList_ = makeList(this, "InfoNavBar");
  infoList_->setSelectionMode(QAbstractItemView::NoSelection);
  for (int i = 0; i < kInfoItems; ++i) new QListWidgetItem(infoList_);
  return infoList_;
}

QListWidgetItem* NavigationPanel::sessionEntry(int slot) const {
  return sessionList_->item(slot - 1);
}

QListWidgetItem* NavigationPanel::infoEntry(InfoItem item) const {
  return infoList_->item(static_cast<int>(item));
}

void NavigationPanel::showDecoded(const DecodedImage& decoded) {
  infoCaptions_ = decoded.captions;
  showInfoCaptions();
  takeHeaders(decoded.driverGrid, gridHeaders_[0]);
  takeHeaders(decoded.trackGrid, gridHeaders_[1]);
  showGridHeaders();
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    const SessionItem& entry = decoded.sessionItems[slot];
    if (entry.caption) sessionCaptions_[slot] = entry.caption;
    sessionEntry(slot)->setHidden(!entry.visible);
  }
  showSessionCaptions();
  sessionList_->clearSelection();
  records_->showRecords(analysis::FindRecords(decoded));
}

void NavigationPanel::showInfoCaption(InfoItem item, const std::optional<Caption>& caption) {
  infoCaptions_[item] = caption;
  showInfoCaptions();
}

void NavigationPanel::highlightSession(int slot) {
  QListWidgetItem* item = slot >= 1 && slot <= kMaxSlots ? sessionEntry(slot) : nullptr;
  if (item && !item->isHidden()) {
    sessionList_->setCurrentItem(item);
  } else {
    sessionList_->clearSelection();
  }
}

void NavigationPanel::showModelView(DeviceModel model) {
  if (model == DeviceModel::Orvane) {
    model_ = model;
    setGroupCaption(DeviceInfo, deviceInfoCaption());
    for (Group g : {Drivers, Tracks, SessionInfo, Records}) setGroupVisible(g, true);
  } else if (model == DeviceModel::Celvo) {
    model_ = model;
    setActiveGroup(DeviceInfo);
    setGroupCaption(DeviceInfo, deviceInfoCaption());
    for (Group g : {Drivers, Tracks, SessionInfo, Records}) setGroupVisible(g, false);
  } else {
    return;
  }
  const bool orvane = model == DeviceModel::Orvane;
  for (InfoItem item : {InfoItem::Speed, InfoItem::Beep, InfoItem::Temperature})
    infoEntry(item)->setHidden(!orvane);
}

void NavigationPanel::setGridPagesColor(const QColor& color) {
  for (Group group : {Drivers, Tracks}) {
    QWidget* page = pages_[group];
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, color);
    page->setPalette(palette);
    page->setBackgroundRole(QPalette::Window);  // not the Button role of the toolbox around it
    page->setAutoFillBackground(true);
  }
}

bool NavigationPanel::isGroupVisible(Group group) const { return indexOf(pages_[group]) >= 0; }

void NavigationPanel::setGroupVisible(Group group, bool visible) {
  if (visible == isGroupVisible(group)) return;
  QWidget* active = currentWidget();
  if (visible) {
    int at = 0;  // after the visible groups that come before it
    for (int g = 0; g < group; ++g) at += isGroupVisible(Group(g)) ? 1 : 0;
    insertItem(at, pages_[group], icons_[group], captions_[group]);
  } else {
    removeItem(indexOf(pages_[group]));
    pages_[group]->hide();
  }
  if (active && indexOf(active) >= 0) setCurrentWidget(active);
}

void NavigationPanel::setGroupCaption(Group group, const QString& caption) {
  captions_[group] = caption;
  const int index = indexOf(pages_[group]);
  if (index >= 0) setItemText(index, caption);
}

NavigationPanel::Group NavigationPanel::activeGroup() const {
  for (int g = 0; g < GroupCount; ++g)
    if (pages_[g] == currentWidget()) return Group(g);
  return SessionInfo;
}

void NavigationPanel::setActiveGroup(Group group) {
  if (isGroupVisible(group)) setCurrentWidget(pages_[group]);
}

QString NavigationPanel::saveLayout() const { return QString::number(activeGroup()); }

void NavigationPanel::restoreLayout(const QString& layout) {
  bool ok = false;
  const int group = layout.toInt(&ok);
  if (ok && group >= 0 && group < GroupCount) setActiveGroup(Group(group));
}

}  // namespace pitdesk::app
