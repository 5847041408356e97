/*
 * Shows a map picture in a scroll area and draws the stations of the document's database on it
 * through a StationLayer. The layer lays out, paints and hit-tests stations in content coordinates
 * (client point plus scroll position). A nested listener turns database changes into repaints of
 * the affected content areas, which InvalidateStations gathers so a busy feed repaints at most
 * once per interval. Presses, moves and releases go to the pan, distance or eagle-eye tool of the
 * current mode, and Ctrl with the wheel zooms about the mouse. A newly heard station may get a
 * timed and paced balloon, while hovering a station shows a Qt tool tip.
 */
#include "map/vuzeveview.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "app/vuzevedoc.h"
#include "aprs/station.h"
#include "aprs/stationdatabase.h"
#include "map/selectstationdialog.h"
#include "map/tipwindow.h"

namespace vuzeve {

namespace {

// Both parts are escaped before the "\r\n" line ends become breaks, so a call or comment holding
// '<' or '&' shows literally. Escaping afterwards would escape the inserted breaks too.
QString TipHtml(const CVuzeveView::StationTip& tip) {
    QString body = tip.text.toHtmlEscaped();
    body.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    return QStringLiteral("<b>%1</b><br/>%2").arg(tip.title.toHtmlEscaped(), body);
}

}  // namespace

void CVuzeveView::Listener::OnStationAdded(int32_t id) {
    // The layer returns the content region to repaint; InvalidateStations drops it when no picture
    // is loaded or the region is empty.
    m_view.InvalidateStations(m_view.m_layer.Added(id, m_view.DisplayedSize()));
}

void CVuzeveView::Listener::OnStationUpdated(int32_t id) {
    m_view.InvalidateStations(m_view.m_layer.Updated(id, m_view.DisplayedSize()));
}

void CVuzeveView::Listener::OnStationRemoved(int32_t id) {
    // A removal goes through ForgetStation, so the selection and the balloon lose the id as well
    // as the layer.
    m_view.ForgetStation(id);
}

void CVuzeveView::Listener::OnStationsCleared() {
    // After a clear no id is valid: the selection drops to 0 and the whole viewport is repainted
    // rather than a region.
    m_view.m_layer.Cleared();
    m_view.m_selected = 0;
    m_view.HideBalloon();
    m_view.viewport()->update();
}

void CVuzeveView::Listener::OnStationMovedToTop(int32_t id) {
    m_view.m_layer.MovedToTop(id);
    m_view.InvalidateStations(m_view.m_layer.StationArea(id, m_view.DisplayedSize()));
}

CVuzeveView::CVuzeveView(CVuzeveDoc& doc, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_doc(doc),
      m_docAlive(&doc),
      m_layer(doc.GetStations()),
      m_balloonPacer(doc.GetClock()) {
    // m_docAlive is a QPointer on the same document, so the destructor can tell whether the
    // document still exists.
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    // Qt may skip clearing the viewport because RenderContent fills the exposed part outside the
    // picture itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
    m_balloon = new TipWindow(this);
    m_balloon->setObjectName(QStringLiteral("firstTimeBalloon"));
    m_distanceTip = new TipWindow(this);
    m_distanceTip->setObjectName(QStringLiteral("distanceTip"));
    // Both timers are single-shot. The balloon timer hides the balloon once, and RepaintStations
    // restarts the repaint timer only while repaints were gathered.
    m_balloonTimer.setSingleShot(true);
    m_repaintTimer.setSingleShot(true);
    m_repaintTimer.setInterval(kRepaintMs);
    connect(&m_repaintTimer, &QTimer::timeout, this, &CVuzeveView::RepaintStations);
    connect(&m_balloonTimer, &QTimer::timeout, this, &CVuzeveView::HideBalloon);
    // The registration is undone in the destructor, but only while the document still lives.
    Stations().AddListener(&m_listener);
    m_layer.Rebuild();
    UpdateCursor();
    // m_contentSize starts at 100 by 100, so the first scroll ranges come from that size until a
    // map is loaded.
    UpdateScrollBars();
}

CVuzeveView::~CVuzeveView() {
    // The document may be gone first at exit: then so is its database.
    if (m_docAlive) {
        Stations().RemoveListener(&m_listener);
    }
}

StationDatabase& CVuzeveView::Stations() const {
    return m_doc.GetStations();
}

bool CVuzeveView::LoadMap(const QString& path) {
    // LoadMapDetails fills m_picture and m_details and returns an error text, which is empty on
    // success.
    const QString error = LoadMapDetails(path, m_picture, m_details);
    if (!error.isEmpty()) {
        // The name stays with the picture still shown (it is what the next start reopens);
        // a view without a picture keeps the name, so a map that cannot be read now (a drive
        // not mounted) is tried again at the next start.
        if (!m_picture.HasPicture()) {
            m_mapName = path;
        }
        m_doc.ShowError(error);
        return false;
    }
    m_mapName = path;
    m_doc.SetViewTitle(m_details.title, this);
    m_layer.SetMap(m_details.overlay, m_picture.NaturalSize());
    // Everything tied to the old picture is reset: the balloon, a pending centre and the zoom
    // place. The scroll range is set for the new size before scrolling to the top-left corner.
    HideBalloon();
    m_pendingCentre.reset();
    m_zoomPlace.Forget();
    SetContentSize(DisplayedSize());
    ScrollTo(QPoint(0, 0));
    viewport()->update();
    Q_EMIT CommandStateChanged();
    return true;
}

void CVuzeveView::OnUpdate() {
    // Unlike the listener's partial invalidations, this repaints the whole viewport.
    m_layer.Rebuild();
    viewport()->update();
}

void CVuzeveView::SetContentSize(QSize size) {
    m_contentSize = size;
    UpdateScrollBars();
}

void CVuzeveView::UpdateScrollBars() {
    const QSize area = viewport()->size();
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
    // The range is the content size less the viewport, never below 0. Content 2000 wide in a
    // 1500-pixel viewport scrolls from 0 to 500, and a picture smaller than the viewport gives no
    // scrolling.
    horizontalScrollBar()->setRange(0, std::max(0, m_contentSize.width() - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_contentSize.height() - area.height()));
}

QPoint CVuzeveView::ScrollPosition() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void CVuzeveView::ScrollTo(QPoint position) {
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

bool CVuzeveView::HasScrollBars() const {
    // A maximum above 0 means the content is larger than the viewport in that direction.
    return horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0;
}

void CVuzeveView::CentreOn(double latitude, double longitude) {
    // The centre is kept and applied again from resizeEvent until the first paint clears it, since
    // the viewport may not have its final size yet.
    m_pendingCentre = GeoPoint{latitude, longitude};
    ApplyCentre();
}

void CVuzeveView::ApplyCentre() {
    // Without a picture, or when the overlay does not hold the position, nothing scrolls. The
    // pending centre then stays until a paint, zoom or new map drops it.
    if (!m_pendingCentre || !m_picture.HasPicture() ||
        !m_layer.Overlay().Contains(m_pendingCentre->latitude, m_pendingCentre->longitude)) {
        return;
    }
    const QSize displayed = DisplayedSize();
    const PixelPoint at =
        m_layer.Overlay().GeoToPixel(m_pendingCentre->latitude, m_pendingCentre->longitude,
                                     displayed.width(), displayed.height());
    const QSize area = viewport()->size();
    // Scrolling to the pixel less half the viewport puts it in the middle. Pixel (1000, 800) in an
    // 800 by 600 viewport scrolls to (600, 500), and near the edges the scroll bars clamp it.
    ScrollTo(QPoint(at.x - area.width() / 2, at.y - area.height() / 2));
}

std::optional<GeoPoint> CVuzeveView::ClientToGeo(QPoint client) const {
    // PixelToGeo gets the displayed size, so the calibration follows the current zoom.
    const QPoint content = client + ScrollPosition();
    const QSize displayed = DisplayedSize();
    return m_layer.Overlay().PixelToGeo(content.x(), content.y(), displayed.width(),
                                        displayed.height());
}

void CVuzeveView::InvalidateContent(const QRegion& content) {
    if (!m_picture.HasPicture() || content.isEmpty()) {
        return;
    }
    // The viewport repaints in client coordinates, so the content region is shifted back by the
    // scroll position.
    viewport()->update(content.translated(-ScrollPosition()));
}

void CVuzeveView::InvalidateStations(const QRegion& content) {
    if (!m_picture.HasPicture() || content.isEmpty()) {
        return;
    }
    // After a quiet spell the first change is painted at once and starts the interval; later
    // changes are gathered in m_pendingRepaint.
    if (!m_repaintTimer.isActive()) {
        InvalidateContent(content);
        m_repaintTimer.start();
        return;
    }
    // Past a few dozen rectangles a region costs more to keep than its bounds cost to paint.
    constexpr int kMaxRects = 64;
    m_pendingRepaint += content;
    if (m_pendingRepaint.rectCount() > kMaxRects) {
        // The bounding rectangle covers every gathered rectangle, so nothing is missed; only more
        // is painted.
        m_pendingRepaint = m_pendingRepaint.boundingRect();
    }
}

void CVuzeveView::RepaintStations() {
    // When nothing was gathered the timer stays stopped, so the next change is painted at once
    // again.
    if (!m_pendingRepaint.isEmpty()) {
        InvalidateContent(m_pendingRepaint);
        m_pendingRepaint = QRegion();
        m_repaintTimer.start();  // more may follow: gather them for the interval
    }
}

void CVuzeveView::ZoomChanged() {
    // The balloon points at an old position and the pending centre no longer fits, so both are
    // dropped. The content size and scroll ranges then follow the new displayed size.
    HideBalloon();
    m_pendingCentre.reset();
    SetContentSize(DisplayedSize());
    viewport()->update();
    Q_EMIT CommandStateChanged();
}

void CVuzeveView::ZoomStep(bool in, std::optional<QPoint> mouse) {
    const QSize before = DisplayedSize();
    const QPoint scroll = ScrollPosition();
    const QSize area = viewport()->size();
    // With a mouse point, the place under it stays put; otherwise ZoomCentre picks the fixed point
    // from the sizes before the step.
    const PixelPoint from =
        mouse ? PixelPoint{mouse->x(), mouse->y()}
              : ZoomCentre({before.width(), before.height()}, {area.width(), area.height()});
    if (in) {
        m_picture.ZoomIn();
    } else {
        m_picture.ZoomOut();
    }
    ZoomChanged();
    // The scroll bars may have come or gone with the new size.
    const QSize after = DisplayedSize();
    const QSize shown = viewport()->size();
    // This is computed after ZoomChanged, because the viewport size may have changed with the
    // scroll bars.
    const PixelPoint to =
        mouse ? from : ZoomCentre({after.width(), after.height()}, {shown.width(), shown.height()});
    // m_zoomPlace derives the new scroll position from the old scroll, both fixed points and both
    // sizes. LoadMap makes it forget its state when the picture changes.
    const PixelPoint target =
        m_zoomPlace.Step({scroll.x(), scroll.y()}, from, to, {before.width(), before.height()},
                         {after.width(), after.height()}, {shown.width(), shown.height()});
    ScrollTo(QPoint(target.x, target.y));
}

void CVuzeveView::ReadStyle() {
    m_layer.SetStyle(ReadLabelStyle(m_doc.GetProfile(), font()));
}

void CVuzeveView::OnStationUpdated(int stationId, int source) {
    // Without a picture neither a repaint nor a balloon is possible.
    if (!m_picture.HasPicture()) {
        return;
    }
    InvalidateStations(m_layer.Updated(stationId, DisplayedSize()));
    // Ids of 0 or below are not looked up; a station that is not found or not drawn gets no
    // balloon.
    const Station* station = stationId > 0 ? Stations().FindById(stationId) : nullptr;
    if (station == nullptr || !m_layer.IsDrawn(*station)) {
        return;
    }
    // Only stations new on the radio, and not more often than the pacer allows.
    if (source == 0 && station->isNew != 0 && m_balloonPacer.IsDue() &&
        m_doc.GetProfile().ReadInt("SETTINGS", "FIRSTTIMEBALLOON", 1) != 0) {
        ShowBalloon(stationId);
    }
}

void CVuzeveView::ForgetStation(int stationId) {
    // The removed station's area is repainted at once rather than gathered with frame changes.
    InvalidateContent(m_layer.Removed(stationId, DisplayedSize()));
    if (m_selected == stationId) {
        m_selected = 0;
    }
    if (m_balloonStation == stationId) {
        HideBalloon();
    }
}

std::optional<CVuzeveView::CursorStatus> CVuzeveView::Cursor() const {
    // Until the first mouse move there is no position to report.
    if (!m_mouseKnown) {
        return std::nullopt;
    }
    const QSize displayed = DisplayedSize();
    const MapOverlay& overlay = m_layer.Overlay();
    CursorStatus status;
    // The position text is made for any point, off the picture too; only the flag and coordinates
    // depend on PixelToGeo.
    status.positionText = QString::fromLatin1(overlay.FormatCursorPosition(
        m_mouse.x(), m_mouse.y(), displayed.width(), displayed.height()));
    if (const auto position =
            overlay.PixelToGeo(m_mouse.x(), m_mouse.y(), displayed.width(), displayed.height())) {
        status.onPicture = true;
        status.latitude = position->latitude;
        status.longitude = position->longitude;
    }
    return status;
}

std::optional<QRect> CVuzeveView::StationRect(int stationId) {
    if (!m_picture.HasPicture()) {
        return std::nullopt;
    }
    return m_layer.StationRect(stationId, DisplayedSize());
}

std::vector<int32_t> CVuzeveView::StationsAt(QPoint contentPoint) {
    if (!m_picture.HasPicture()) {
        return {};
    }
    return m_layer.StationsAt(contentPoint, DisplayedSize());
}

std::optional<CVuzeveView::StationTip> CVuzeveView::TipFor(int stationId) const {
    QString call;
    const QString summary = m_doc.DescribeStation(stationId, &call);
    // A station whose call comes back empty gets no tip.
    if (call.isEmpty()) {
        return std::nullopt;
    }
    return StationTip{call, summary};
}

// --- first-time balloon and tips -------------------------------------------------------------

bool CVuzeveView::IsBalloonShown() const {
    return m_balloon->isVisible();
}

void CVuzeveView::HideBalloon() {
    m_balloonTimer.stop();
    m_balloonStation = 0;
    // m_balloon starts null until the constructor creates it.
    if (m_balloon != nullptr) {
        m_balloon->hide();
    }
}

void CVuzeveView::ShowBalloon(int stationId) {
    // Any earlier balloon and its timer are closed first, so only one balloon shows at a time.
    HideBalloon();
    // The balloon points at the station itself, wherever its name stands.
    const auto position =
        m_picture.HasPicture() ? m_layer.StationPosition(stationId, DisplayedSize()) : std::nullopt;
    if (!position) {
        return;
    }
    // The content position becomes a client point by taking off the scroll position.
    const QPoint anchor = *position - ScrollPosition();
    // A station scrolled out of sight gets no balloon pointing at the tool bar.
    if (!viewport()->rect().contains(anchor)) {
        return;
    }
    const QWidget* top = window();
    // The balloon appears only while the top-level window is shown, enabled and active.
    if (top->isMinimized() || !top->isEnabled() || !top->isActiveWindow()) {
        return;
    }
    const auto tip = TipFor(stationId);
    if (!tip) {
        return;
    }
    m_balloon->SetTitle(tip->title);
    m_balloon->SetText(tip->text);
    m_balloon->ShowAt(viewport()->mapToGlobal(anchor));
    // The station is recorded so that ForgetStation can close the balloon when it leaves. The
    // timer hides the balloon after kBalloonMs, and the pacer is told so the next balloon waits.
    m_balloonStation = stationId;
    m_balloonTimer.start(kBalloonMs);
    m_balloonPacer.Shown();
}

bool CVuzeveView::ShowStationToolTip(const QPoint& client, const QPoint& global) {
    const std::vector<int32_t> ids = StationsAt(client + ScrollPosition());
    if (ids.empty()) {
        return false;
    }
    // The station drawn on top is the one the mouse points at.
    const int32_t id = ids.back();
    const auto tip = TipFor(id);
    if (!tip) {
        return false;
    }
    // A hover tip replaces the balloon rather than showing beside it.
    HideBalloon();
    // The tip stays up while the mouse stays in this client rectangle; a station without one
    // passes an empty rectangle.
    const QRect rect = StationRect(id).value_or(QRect()).translated(-ScrollPosition());
    QToolTip::showText(global, TipHtml(*tip), viewport(), rect);
    return true;
}

// --- painting --------------------------------------------------------------------------------

void CVuzeveView::RenderContent(QPainter& painter, const QRect& exposed) {
    const QSize displayed = DisplayedSize();
    // Only the exposed part outside the picture gets the dark palette colour. With the picture 800
    // wide and x 600 to 999 exposed, x 800 to 999 is filled.
    const QRegion background = QRegion(exposed).subtracted(QRegion(QRect(QPoint(0, 0), displayed)));
    for (const QRect& rect : background) {
        painter.fillRect(rect, palette().color(QPalette::Dark));
    }
    if (!m_picture.HasPicture()) {
        return;
    }
    m_picture.Render(painter, exposed);
    // The label style is read again at each render, so profile changes show at the next paint.
    ReadStyle();
    // Names that moved, came or went outside what is painted now are painted next.
    const QRegion moved =
        m_layer.LayOut(QRect(ScrollPosition(), viewport()->size()), exposed, displayed);
    if (!moved.isEmpty()) {
        // Moved areas inside the exposed rectangle are being painted now, so only the rest is
        // queued.
        InvalidateStations(moved.subtracted(QRegion(exposed)));
    }
    m_layer.Paint(painter, exposed, displayed, Stations().DataFolder());
}

void CVuzeveView::paintEvent(QPaintEvent* event) {
    // The view has its size now: a centre asked for before stays where it was put.
    m_pendingCentre.reset();
    QPainter painter(viewport());
    const QPoint scroll = ScrollPosition();
    // The painter is shifted by the scroll and the exposed client rectangle the other way, so both
    // are in content coordinates.
    painter.translate(-scroll);
    RenderContent(painter, event->rect().translated(scroll));
    // Tool overlays are drawn in client coordinates, after the transform is reset.
    painter.resetTransform();
    if (m_mode == kDistanceMode) {
        if (const auto band = m_distanceTool.Band()) {
            // Inverted pixels show on any picture.
            painter.setCompositionMode(QPainter::RasterOp_NotDestination);
            painter.setPen(QPen(Qt::black, 2));
            painter.drawLine(*band);
            // The mode is reset so the lens below is drawn normally.
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    }
    if (m_mode == kEagleEyeMode) {
        if (const auto lens = m_eagleEyeTool.Lens()) {
            PaintLens(painter, *lens);
        }
    }
}

// Renders a kSource square of content around the point into an image and draws it into a kLens
// square clipped to a circle, scaling by kLens over kSource.
void CVuzeveView::PaintLens(QPainter& painter, QPoint centre) {
    constexpr int kHalfSource = EagleEyeTool::kSource / 2;
    constexpr int kHalfLens = EagleEyeTool::kLens / 2;
    const QRect source(centre + ScrollPosition() - QPoint(kHalfSource, kHalfSource),
                       QSize(EagleEyeTool::kSource, EagleEyeTool::kSource));
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels and given the ratio, so it stays sharp on high-density
    // screens.
    QImage image(source.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    {
        QPainter magnified(&image);
        // The image's origin becomes the source's top-left, so RenderContent paints in content
        // coordinates as it does in paintEvent.
        magnified.translate(-source.topLeft());
        magnified.setClipRect(source);
        RenderContent(magnified, source);
    }
    const QRect lens(centre.x() - kHalfLens, centre.y() - kHalfLens, EagleEyeTool::kLens,
                     EagleEyeTool::kLens);
    QPainterPath circle;
    circle.addEllipse(QRectF(lens));
    painter.save();
    painter.setClipPath(circle);
    painter.drawImage(lens, image);
    painter.setPen(QPen(Qt::black, 1));
    const int x = centre.x();
    const int y = centre.y();
    // The crosshair arms run from just outside the circle to 9 pixels from the centre, leaving the
    // middle clear.
    painter.drawLine(x, y - kHalfLens - 1, x, y - 9);
    painter.drawLine(x, y + 9, x, y + kHalfLens + 1);
    painter.drawLine(x - kHalfLens - 1, y, x - 9, y);
    painter.drawLine(x + 9, y, x + kHalfLens + 1, y);
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The half-pixel shift places the 1-pixel antialiased outline on pixel centres.
    painter.drawEllipse(QRectF(lens).adjusted(0.5, 0.5, 0.5, 0.5));
    painter.restore();
}

void CVuzeveView::PrintTo(QPrinter& printer) {
    if (!m_picture.HasPicture()) {
        return;
    }
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    const QSize displayed = DisplayedSize();
    // One scale for both axes keeps the aspect ratio. A 2000 by 1000 picture on a 4000 by 4000
    // page scales by 2, the smaller of 2 and 4.
    const double scale = std::min(static_cast<double>(page.width()) / displayed.width(),
                                  static_cast<double>(page.height()) / displayed.height());
    painter.scale(scale, scale);
    const QRect all(QPoint(0, 0), displayed);
    // The clip keeps anything the layer paints past the picture's edges off the page.
    painter.setClipRect(all);
    RenderContent(painter, all);
}

// --- events ----------------------------------------------------------------------------------

void CVuzeveView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The ranges follow the new viewport, and a centre asked for before the first paint is applied
    // again. The balloon was placed for the old geometry, so it is closed.
    UpdateScrollBars();
    ApplyCentre();
    HideBalloon();
}

void CVuzeveView::moveEvent(QMoveEvent* event) {
    QAbstractScrollArea::moveEvent(event);
    HideBalloon();
}

void CVuzeveView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // Another view may have switched a station's track or circle on meanwhile.
    m_layer.RefreshFlags();
}

void CVuzeveView::hideEvent(QHideEvent* event) {
    QAbstractScrollArea::hideEvent(event);
    // A map tab in the background keeps no label pictures.
    m_layer.ReleasePictures();
}

void CVuzeveView::scrollContentsBy(int dx, int dy) {
    // The balloon sits at a screen position and would be left behind by the scroll.
    HideBalloon();
    if ((m_mode == kDistanceMode && m_distanceTool.IsActive()) ||
        (m_mode == kEagleEyeMode && m_eagleEyeTool.IsActive())) {
        viewport()->update();  // the tool's drawing stays where the mouse is
    } else {
        // Otherwise the viewport's pixels are shifted, and only the uncovered strip is repainted.
        viewport()->scroll(dx, dy);
    }
}

bool CVuzeveView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // True is returned either way, so the base class never handles the tip. Without a station
        // the event is ignored and any shown tip is hidden.
        if (!ShowStationToolTip(help->pos(), help->globalPos())) {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CVuzeveView::mousePressEvent(QMouseEvent* event) {
    // Other buttons are ignored here; the right button reaches contextMenuEvent.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    HideBalloon();
    const QPoint point = event->position().toPoint();
    switch (m_mode) {
        case kDistanceMode:
            m_distanceTool.ButtonDown(point);
            break;
        case kEagleEyeMode:
            m_eagleEyeTool.ButtonDown(point);
            break;
        default:
            m_panTool.ButtonDown(point);
            break;
    }
}

void CVuzeveView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    switch (m_mode) {
        case kDistanceMode:
            m_distanceTool.MouseMove(point);
            break;
        case kEagleEyeMode:
            m_eagleEyeTool.MouseMove(point);
            break;
        default:
            m_panTool.MouseMove(point);
            break;
    }
    // Stored after the tool ran: a pan has moved the scroll position under the mouse.
    m_mouse = point + ScrollPosition();
    m_mouseKnown = true;
    Q_EMIT CursorMoved();
}

void CVuzeveView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint point = event->position().toPoint();
    switch (m_mode) {
        case kDistanceMode:
            m_distanceTool.ButtonUp(point);
            break;
        case kEagleEyeMode:
            m_eagleEyeTool.ButtonUp(point);
            break;
        default:
            m_panTool.ButtonUp(point);
            break;
    }
}

void CVuzeveView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A double click takes the drawn stations under the point in content coordinates; on an empty
    // spot nothing happens.
    const std::vector<int32_t> ids = StationsAt(event->position().toPoint() + ScrollPosition());
    if (ids.empty()) {
        return;
    }
    // The station drawn on top.
    m_selected = ids.back();
    OnDetails();
}

void CVuzeveView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // A plain wheel also drops any partial Ctrl turn, so it cannot add to a later zoom.
        m_wheelZoom = 0;
        QAbstractScrollArea::wheelEvent(event);  // the plain wheel scrolls
        return;
    }
    event->accept();
    if (!m_picture.HasPicture()) {
        return;
    }
    // One step per notch (120); fine-grained wheels and touch pads add up to a notch.
    m_wheelZoom += event->angleDelta().y();
    const QPoint mouse = event->position().toPoint();
    // Whole notches are used one at a time and the rest is kept. A turn of 300 gives two steps in
    // and leaves 60, while -130 gives one step out and leaves -10.
    while (m_wheelZoom >= kWheelNotch || m_wheelZoom <= -kWheelNotch) {
        const bool in = m_wheelZoom > 0;
        m_wheelZoom += in ? -kWheelNotch : kWheelNotch;
        ZoomStep(in, mouse);
    }
    Q_EMIT CommandStateChanged();
}

void CVuzeveView::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint global = event->globalPos();
    const std::vector<int32_t> ids = StationsAt(event->pos() + ScrollPosition());
    if (ids.empty()) {
        OpenViewMenu(global);
        return;
    }
    // The first station under the point is selected, and stays selected even when a choice among
    // several is cancelled. A result of 0, or an id not in the list, opens no menu.
    m_selected = ids.front();
    if (ids.size() > 1) {
        int chosen = 0;
        if (m_chooseStation) {
            chosen = m_chooseStation(ids);
        } else {
            SelectStationDialog dialog(Stations(), ids, window());
            if (dialog.exec() == QDialog::Accepted) {
                chosen = dialog.SelectedId();
            }
        }
        if (chosen == 0 || std::find(ids.begin(), ids.end(), chosen) == ids.end()) {
            return;
        }
        m_selected = chosen;
    }
    OpenStationMenu(global);
}

void CVuzeveView::UpdateCursor() {
    // Eagle-eye mode, and any other mode, gets the arrow cursor.
    viewport()->setCursor(m_mode == kPanMode        ? Qt::OpenHandCursor
                          : m_mode == kDistanceMode ? Qt::CrossCursor
                                                    : Qt::ArrowCursor);
}

}  // namespace vuzeve
