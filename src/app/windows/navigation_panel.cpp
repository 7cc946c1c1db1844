/*
 * The Toolbox dock's panel: a QToolBox whose five group pages start empty and are filled by
 * buildPage the first time a group becomes current or an accessor such as sessionList, nameGrid or
 * records asks for its parts. What the pages show (captions, grid headers, visible session slots,
 * the highlight, the model, the records) is kept in members and applied by the show* methods, so a
 * page built late, or a language switch, gives the same view. showDecoded takes each new decoding,
 * and the Drivers and Tracks grids read and write their rows through the Workspace. Groups hidden
 * for a model leave the toolbox and come back at their place among the visible ones.
 */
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
#include "app/workspace/workspace.h"
#include "language/core_translator.h"
#include "session/texts.h"
#include "app/windows/records_panel.h"

namespace pitdesk::app {
namespace {

// Each session item carries its slot number under this role, so a click reports the slot rather
// than the row the item sits in.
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

// Also counted four times in sizeHint's chrome, so a change here widens the panel.
constexpr int kListSpacing = 1;

// Frameless single-selection list whose long texts end in an ellipsis; the caller fills the items
// and hands the list to Fill.
QListWidget* makeList(QWidget* page, const QString& name) {
  auto* list = new QListWidget(page);
  list->setObjectName(name);
  list->setFrameShape(QFrame::NoFrame);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSpacing(kListSpacing);
  list->setTextElideMode(Qt::ElideRight);
  return list;
}

// A widget that fills `page`, shown at once when the page already is.
void Fill(QWidget* page, QWidget* content) {
  // Every page's layout is the zero-margin QVBoxLayout the constructor made; a child added to a
  // page that is already visible stays hidden until shown.
  page->layout()->addWidget(content);
  content->show();
}

// The rows come from the workspace; the headers from the decoding.
void takeHeaders(const NameGrid& cells, std::array<std::string, 2>& headers) {
  // A grid no decoding has filled yet keeps its design headers.
  if (!cells[0][0].empty()) headers = {cells[0][0].str(), cells[0][1].str()};
}

}  // namespace

// Grid headers start as the design headers until a decoding brings its own. Icons follow the Group
// order, and items get an empty text that retranslate fills. The first addItem makes SessionInfo
// current, so its page is built here; the others wait for currentChanged or an accessor.
NavigationPanel::NavigationPanel(Workspace& workspace, QWidget* parent) : QToolBox(parent), workspace_(workspace) {
  setObjectName("NavBar");
  gridHeaders_ = {{{std::string(texts::kNameHeader), std::string(texts::kOdometerHeader)},
                   {std::string(texts::kNameHeader), std::string(texts::kLengthHeader)}}};
  icons_ = {CommandIcon(CommandPicture::Sessions), CommandIcon(CommandPicture::Drivers),
            CommandIcon(CommandPicture::Tracks), CommandIcon(CommandPicture::DeviceInfo),
            CommandIcon(CommandPicture::Timing)};
  // Empty pages: each is filled when first shown or asked for.
  for (int g = 0; g < GroupCount; ++g) {
    pages_[g] = new QWidget(this);
    auto* layout = new QVBoxLayout(pages_[g]);
    layout->setContentsMargins(0, 0, 0, 0);
    addItem(pages_[g], icons_[g], QString());
  }
  retranslate();
  connect(this, &QToolBox::currentChanged, this, [this] { buildPage(activeGroup()); });
  buildPage(activeGroup());
}

// The base class handles the event first; only a language change relabels.
void NavigationPanel::changeEvent(QEvent* event) {
  QToolBox::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) retranslate();
}

// Captions are stored even for hidden groups, so a group inserted again shows the current
// language; buttons and lists not yet built are skipped and take their texts when built.
void NavigationPanel::retranslate() {
  setGroupCaption(SessionInfo, language::CoreText(texts::kCaptionsContext, texts::kSessionInfoGroup));
  setGroupCaption(Drivers, language::CoreText(texts::kCaptionsContext, texts::kDriversGroup));
  setGroupCaption(Tracks, language::CoreText(texts::kCaptionsContext, texts::kTracksGroup));
  setGroupCaption(DeviceInfo, deviceInfoCaption());
  setGroupCaption(Records, tr("Records"));
  for (const NamePage& page : namePages_)
    if (page.button) page.button->setText(tr("&Update"));
  showGridHeaders();
  showInfoCaptions();
  showSessionCaptions();
}

// Any model but Celvo, None included, gets the Orvane caption.
QString NavigationPanel::deviceInfoCaption() const {
  return language::CoreText(texts::kCaptionsContext,
                            model_ == DeviceModel::Celvo ? texts::kCelvoInfoGroup : texts::kOrvaneInfoGroup);
}

// g runs over Drivers and Tracks, the order of both namePages_ and gridHeaders_; headers are kept
// in English and translated on each call.
void NavigationPanel::showGridHeaders() {
  for (int g = 0; g < 2; ++g)
    if (QTableWidget* grid = namePages_[g].grid)
      grid->setHorizontalHeaderLabels({language::CoreText(texts::kCaptionsContext, gridHeaders_[g][0]),
                                       language::CoreText(texts::kCaptionsContext, gridHeaders_[g][1])});
}

// Row i is InfoItem i: a caption set by a decoding goes through the core translator, otherwise the
// design caption through tr().
void NavigationPanel::showInfoCaptions() {
  if (!infoList_) return;
  for (int i = 0; i < kInfoItems; ++i) {
    const auto& caption = infoCaptions_.items[i];
    infoList_->item(i)->setText(caption ? Shown(*caption) : tr(kInfoDesignCaptions[i]));
  }
}

// Speed, Beep and Temperature show only for Orvane; with no model yet the items stay as they are.
void NavigationPanel::showModelItems() {
  if (!infoList_ || model_ == DeviceModel::None) return;
  const bool orvane = model_ == DeviceModel::Orvane;
  for (InfoItem item : {InfoItem::Speed, InfoItem::Beep, InfoItem::Temperature})
    infoList_->item(static_cast<int>(item))->setHidden(!orvane);
}

// Slot s is row s-1; index 0 of the slot arrays is never used. A slot without a decoded caption
// shows "Session s".
void NavigationPanel::showSessionCaptions() {
  if (!sessionList_) return;
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    const auto& caption = sessionCaptions_[slot];
    sessionList_->item(slot - 1)->setText(caption ? Shown(*caption) : tr("Session %1").arg(slot));
  }
}

// An entry shows only where the last decoding marked it visible; the highlight is applied again
// afterwards.
void NavigationPanel::showSessionEntries() {
  if (!sessionList_) return;
  for (int slot = 1; slot <= kMaxSlots; ++slot) sessionList_->item(slot - 1)->setHidden(!sessionShown_[slot]);
  showHighlight();
}

// highlighted_ 0 means no entry, so the selection is cleared.
void NavigationPanel::showHighlight() {
  if (!sessionList_) return;
  QListWidgetItem* item = highlighted_ ? sessionList_->item(highlighted_ - 1) : nullptr;
  if (item)
    sessionList_->setCurrentItem(item);
  else
    sessionList_->clearSelection();
}

// Width is a sample entry plus twenty average characters, plus chrome; with a 16-pixel scroll bar
// the chrome is 4 + 16 + 8 = 28 pixels. Height is left to QToolBox.
QSize NavigationPanel::sizeHint() const {
  // The session list's measures: the panel's font, no frame, its spacing.
  const QFontMetrics metrics = fontMetrics();
  const int caption = metrics.horizontalAdvance(QStringLiteral("Session 20:  28/12-2026 23:59 ")) +
                      20 * metrics.averageCharWidth();
  const int chrome = 4 * kListSpacing + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  return {caption + chrome, QToolBox::sizeHint().height()};
}

// built_ is set before building, so a call that comes back here while the page is being built
// returns at once, and no page is built twice.
void NavigationPanel::buildPage(Group group) {
  if (built_[group]) return;
  built_[group] = true;
  switch (group) {
    case SessionInfo: buildSessionPage(); break;
    case Drivers: buildNamePage(upload::NameList::Drivers); break;
    case Tracks: buildNamePage(upload::NameList::Tracks); break;
    case DeviceInfo: buildInfoPage(); break;
    case Records: buildRecordsPage(); break;
    case GroupCount: break;
  }
  // Laid out now, so that a page asked for is ready to be used at once.
  pages_[group]->layout()->activate();
}

// Items start without text; captions and visibility come from the stored state, so the page
// matches the last decoding even when built after it.
void NavigationPanel::buildSessionPage() {
  sessionList_ = makeList(pages_[SessionInfo], "SessionNavBar");
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    auto* item = new QListWidgetItem(sessionList_);
    item->setData(kSlotRole, slot);
  }
  connect(sessionList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    emit sessionEntryClicked(item->data(kSlotRole).toInt());
  });
  showSessionCaptions();
  showSessionEntries();  // shown by decoding for recorded slots
  Fill(pages_[SessionInfo], sessionList_);
}

// The grid has one row fewer than kGridRows because row 0 of a decoded grid holds the headers (see
// takeHeaders). The grid takes the spare height and the button sits at the right. The button's
// enabled state comes from buttonEnabled, which may have been set before the page existed.
void NavigationPanel::buildNamePage(upload::NameList list) {
  QWidget* page = pages_[groupOf(list)];
  const bool drivers = list == upload::NameList::Drivers;
  page->layout()->setContentsMargins(2, 2, 2, 4);
  NamePage& parts = namePage(list);
  parts.grid = new QTableWidget(kGridRows - 1, 2, page);
  parts.grid->setObjectName(drivers ? "DriverGrid" : "TrackGrid");
  parts.grid->verticalHeader()->setDefaultSectionSize(21);
  parts.grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  parts.grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  parts.grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  parts.grid->horizontalHeader()->setMinimumSectionSize(70);
  static_cast<QVBoxLayout*>(page->layout())->addWidget(parts.grid, 1);
  parts.grid->show();
  parts.button = new QPushButton(tr("&Update"), page);
  parts.button->setObjectName(drivers ? "UpdateDriversBtn" : "UpdateTracksBtn");
  parts.button->setEnabled(parts.buttonEnabled);
  static_cast<QVBoxLayout*>(page->layout())->addWidget(parts.button, 0, Qt::AlignRight);
  parts.button->show();
  connect(parts.button, &QPushButton::clicked, this, [this, list] { emit updateRequested(list); });
  showGridHeaders();

  // The grid shows the workspace's rows and forwards what the user types and sorts.
  auto* names = new NameListGrid(*parts.grid);
  names->setRows(workspace_.nameRows(list));
  connect(names, &NameListGrid::rowsTyped, this, [this, list, names] { workspace_.typeNameRows(list, names->rows()); });
  connect(names, &NameListGrid::sortRequested, this,
          [this, list](int column) { workspace_.sortNameList(list, Workspace::SortColumn(column)); });
  connect(&workspace_, &Workspace::nameListChanged, names, [this, list, names](upload::NameList changed) {
    if (changed == list) names->setRows(workspace_.nameRows(list));
  });
}

// Information items cannot be selected; there are kInfoItems empty rows, indexed by InfoItem.
void NavigationPanel::buildInfoPage() {
  infoList_ = makeList(pages_[DeviceInfo], "InfoNavBar");
  infoList_->setSelectionMode(QAbstractItemView::NoSelection);
  for (int i = 0; i < kInfoItems; ++i) new QListWidgetItem(infoList_);
  showInfoCaptions();
  showModelItems();
  Fill(pages_[DeviceInfo], infoList_);
}

// Shows the records of the last decoding, which showDecoded keeps even before this page exists.
void NavigationPanel::buildRecordsPage() {
  // Records: the best laps of the image's sessions.
  records_ = new RecordsPanel(pages_[Records]);
  records_->showRecords(shownRecords_);
  connect(records_, &RecordsPanel::recordClicked, this, &NavigationPanel::recordClicked);
  Fill(pages_[Records], records_);
}

// Each accessor builds its page first, so the part it returns exists.
QListWidget* NavigationPanel::sessionList() {
  buildPage(SessionInfo);
  return sessionList_;
}

QListWidget* NavigationPanel::infoList() {
  buildPage(DeviceInfo);
  return infoList_;
}

QListWidgetItem* NavigationPanel::sessionEntry(int slot) { return sessionList()->item(slot - 1); }

QListWidgetItem* NavigationPanel::infoEntry(InfoItem item) { return infoList()->item(static_cast<int>(item)); }

QTableWidget* NavigationPanel::nameGrid(upload::NameList list) {
  buildPage(groupOf(list));
  return namePage(list).grid;
}

QPushButton* NavigationPanel::updateButton(upload::NameList list) {
  buildPage(groupOf(list));
  return namePage(list).button;
}

QTableWidget* NavigationPanel::driverGrid() { return nameGrid(upload::NameList::Drivers); }
QTableWidget* NavigationPanel::trackGrid() { return nameGrid(upload::NameList::Tracks); }
QPushButton* NavigationPanel::updateDriversButton() { return updateButton(upload::NameList::Drivers); }
QPushButton* NavigationPanel::updateTracksButton() { return updateButton(upload::NameList::Tracks); }

RecordsPanel& NavigationPanel::records() {
  buildPage(Records);
  return *records_;
}

// Unbuilt grids are null, so a null grid never matches.
bool NavigationPanel::isNameGrid(const QTableWidget* grid) const {
  return grid && (grid == namePages_[0].grid || grid == namePages_[1].grid);
}

void NavigationPanel::setUpdateButtonsEnabled(bool enabled) {
  for (upload::NameList list : {upload::NameList::Drivers, upload::NameList::Tracks})
    setUpdateButtonEnabled(list, enabled);
}

// The state is kept for a button not built yet, which takes it when built.
void NavigationPanel::setUpdateButtonEnabled(upload::NameList list, bool enabled) {
  NamePage& page = namePage(list);
  page.buttonEnabled = enabled;
  if (page.button) page.button->setEnabled(enabled);
}

// Info captions are replaced as a whole. Headers change only when the decoded grid has them. A
// slot's caption is replaced only when its entry carries one, while visibility is always taken.
// Records are found even if their page is not built.
void NavigationPanel::showDecoded(const DecodedImage& decoded) {
  infoCaptions_ = decoded.captions;
  showInfoCaptions();
  takeHeaders(decoded.driverGrid, gridHeaders_[0]);
  takeHeaders(decoded.trackGrid, gridHeaders_[1]);
  showGridHeaders();
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    const SessionItem& entry = decoded.sessionItems[slot];
    if (entry.caption) sessionCaptions_[slot] = entry.caption;
    sessionShown_[slot] = entry.visible;
  }
  highlighted_ = 0;
  showSessionCaptions();
  showSessionEntries();
  shownRecords_ = analysis::FindRecords(decoded);
  if (records_) records_->showRecords(shownRecords_);
}

void NavigationPanel::showInfoCaption(InfoItem item, const std::optional<Caption>& caption) {
  infoCaptions_[item] = caption;
  showInfoCaptions();
}

// A slot outside 1..kMaxSlots or one not shown falls to 0; for example, slot 21 clears the
// selection.
void NavigationPanel::highlightSession(int slot) {
  highlighted_ = slot >= 1 && slot <= kMaxSlots && sessionShown_[slot] ? slot : 0;
  showHighlight();
}

// Celvo makes DeviceInfo current before the other groups are removed, so removing them does not
// move the current page. Any other model changes nothing.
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
  showModelItems();
}

// Autofill with the Window role paints the whole page in this colour behind the grid and button.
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

// A group counts as visible while its page is an item of the toolbox.
bool NavigationPanel::isGroupVisible(Group group) const { return indexOf(pages_[group]) >= 0; }

// The insert index counts the visible groups before this one: with SessionInfo shown and Drivers
// hidden, Tracks goes in at 1. The page that was current is made current again if it is still
// there.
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

// Kept for a hidden group too, so setGroupVisible inserts it with its latest caption.
void NavigationPanel::setGroupCaption(Group group, const QString& caption) {
  captions_[group] = caption;
  const int index = indexOf(pages_[group]);
  if (index >= 0) setItemText(index, caption);
}

// When the current widget is none of the pages, SessionInfo is reported.
NavigationPanel::Group NavigationPanel::activeGroup() const {
  for (int g = 0; g < GroupCount; ++g)
    if (pages_[g] == currentWidget()) return Group(g);
  return SessionInfo;
}

void NavigationPanel::setActiveGroup(Group group) {
  if (isGroupVisible(group)) setCurrentWidget(pages_[group]);
}

// Only the active group's number is saved; for example, "3" restores DeviceInfo.
QString NavigationPanel::saveLayout() const { return QString::number(activeGroup()); }

// Text that is not a number, or that is out of range, is ignored; a hidden group is not made
// current.
void NavigationPanel::restoreLayout(const QString& layout) {
  bool ok = false;
  const int group = layout.toInt(&ok);
  if (ok && group >= 0 && group < GroupCount) setActiveGroup(Group(group));
}

}  // namespace pitdesk::app
