// The main window's panes: split bars, the remembered layout and the status-bar panes.
#include "mainwindow/Notizenhorst.h"

#include "controls/ElidedLabel.h"
#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "platform/widgets/ResizeShares.h"
#include "platform/widgets/WSplitBar.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QToolButton>
#include <QtMath>

#include <algorithm>
#include <numeric>

using Part = PaneLayout::Part;

QWidget* Notizenhorst::PaneWidget(Part part) const
{
    const std::array<QWidget*, PaneLayout::PartCount> widgets{
        rtb_main,    rtb_autor, rtb_vermerk, lb_stichwort, lv_verweise, vsplit_1,       hsplit_1,   hsplit_2,  vsplit_2,
        label_titel, label_2,   label_3,     label_4,      label_5,     pictbttn_first, checkbox_1, label_link};
    return widgets[part];
}

PaneLayout Notizenhorst::PanesAt(QSize size) const
{
    PaneLayout panes;
    for (int part = 0; part < PaneLayout::PartCount; ++part)
        panes[Part(part)] = shares_->geometryAt(PaneWidget(Part(part)), size);
    return panes;
}

void Notizenhorst::SetPanes(const PaneLayout& panes, QSize size)
{
    for (int part = 0; part < PaneLayout::ArrangedParts; ++part)
        shares_->rebase(PaneWidget(Part(part)), panes[Part(part)], size);
    shares_->layOut(shares_->laidOutSize());
}

void Notizenhorst::KeepPanesSound(QSize size)
{
    PaneLayout panes = PanesAt(size);
    panes.keepSound(size, paneLimits_);
    for (int part = 0; part < PaneLayout::PartCount; ++part)
        PaneWidget(Part(part))->setGeometry(panes[Part(part)]);
}

void Notizenhorst::KeepPlace(QWidget* control)
{
    shares_->rebase(control, control->geometry(), shares_->laidOutSize());
}

void Notizenhorst::OnSplitBarMoved(WSplitBar* bar, int position)
{
    const QSize size = shares_->laidOutSize();
    PaneLayout panes = PanesAt(size);
    panes.keepSound(size, paneLimits_);
    for (Part part : {PaneLayout::vsplit_1, PaneLayout::hsplit_1, PaneLayout::hsplit_2, PaneLayout::vsplit_2})
        if (PaneWidget(part) == bar)
            panes.moveSplitBar(part, panes.splitBarStop(part, position, paneLimits_));
    // What the user sees after the drag is the new layout.
    panes.keepSound(size, paneLimits_);
    SetPanes(panes, size);
    client_->update();
}

QRect Notizenhorst::NormalGeometry() const
{
    return isMaximized() || isMinimized() || isFullScreen() ? normalGeometry() : geometry();
}

QSize Notizenhorst::ClientSizeOf(QSize windowSize) const
{
    // The menu bar above the client area and the status bar below it.
    return windowSize - QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

QSize Notizenhorst::SmallestWindowSize() const
{
    const QSize half(designerWindow_.width() / 2, designerWindow_.height() / 2);
    const QSize bars = designerWindow_.size() - designerClient_;
    return half.expandedTo(designerPanes_.smallestClient(designerClient_, paneLimits_) + bars);
}

void Notizenhorst::SaveDesignerLayout()
{
    designerClient_ = shares_->laidOutSize();
    designerPanes_ = PanesAt(designerClient_);
    designerWindow_ = geometry();
    paneLimits_ = PaneLayout::Limits::forFont(client_->font(), label_3->height());
    connect(shares_, &ResizeShares::laidOut, this, [this](QSize size) { KeepPanesSound(size); });
}

void Notizenhorst::ApplySavedLayout()
{
    const QSize normal = ClientSizeOf(NormalGeometry().size());
    PaneLayout panes = PanesAt(normal);
    panes.applyStored(
        {settings_.MainUserKoord, settings_.MainUserH1Koord, settings_.MainUserH2Koord, settings_.MainUserH3Koord});
    SetPanes(panes, normal);
}

void Notizenhorst::StorePaneLayout()
{
    const QSize normal = ClientSizeOf(NormalGeometry().size());
    // As the resize shares place the panes at the normal size, before they are kept sound
    // there: a layout made in the maximised window then comes back exactly when it is
    // maximised again, and the shown layout at the normal size is kept sound as it was.
    const PaneLayout::Stored stored = PanesAt(normal).stored();
    settings_.MainUserKoord = stored.columns;
    settings_.MainUserH1Koord = stored.rightColumn;
    settings_.MainUserH2Koord = stored.bottomRow;
    settings_.MainUserH3Koord = stored.bottomColumns;
}

void Notizenhorst::RestoreDesignerLayout()
{
    if (designerClient_.isEmpty())
        return;
    showNormal();
    setGeometry(designerWindow_);
    // The captions go back to their places; they keep the width their texts need now.
    PaneLayout panes = designerPanes_;
    for (Part caption : {PaneLayout::label_2, PaneLayout::label_3, PaneLayout::label_4, PaneLayout::label_5})
        panes[caption].setSize(PaneWidget(caption)->size());
    SetPanes(panes, designerClient_);
}

namespace {

// Each status pane ends a little before the next one begins, so their frames stand apart.
constexpr int kPaneSeparation = 2;

ElidedLabel* newStatusPane(QStatusBar* bar)
{
    auto* pane = new ElidedLabel(bar);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return pane;
}

// The width from a pane's left edge to the next pane's that shows `text` whole in it, its frame
// and the separation included; 0 for no text.
int widthShowingWhole(const ElidedLabel& pane, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const int chrome = pane.width() - pane.contentsRect().width() + 2 * pane.margin();
    // In fractions of a pixel, as the label measures what fits: a rounded width may fall short.
    return qCeil(QFontMetricsF(pane.font()).horizontalAdvance(text)) + chrome + kPaneSeparation;
}

}  // namespace

int Notizenhorst::ShowBackupWarningPane(QStatusBar* bar, int room)
{
    if (!backupWarningPane_) {
        backupWarningPane_ = newStatusPane(bar);
        backupWarningPane_->setObjectName(QStringLiteral("backupWarningPane"));
        // Failures whose reasons end the text: they stay readable beside the start.
        backupWarningPane_->setElideMode(Qt::ElideMiddle);
    }
    // Each warning is shortened on its own, so two are never read as one sentence.
    const QStringList warnings = backupWarnings_.Texts();
    backupWarningPane_->setTextParts(warnings);
    backupWarningPane_->setVisible(!warnings.isEmpty());
    if (warnings.isEmpty())
        return 0;
    // As wide as its text, up to half the bar, and leaving the entry's panes their numbers whole
    // while it keeps a quarter of the bar: a warning is never out of sight.
    const int width = bar->width();
    return std::min({backupWarningPane_->sizeHint().width(), width / 2, qMax(room, width / 4)});
}

WArray<int> Notizenhorst::LeastStatusPaneWidths(int gripWidth) const
{
    WArray<QString> texts;
    for (const ElidedLabel* pane : statusPanes_)
        texts.append(pane->text());
    const WArray<QString> kept = EntryDisplay::StatusTextsKeptWhole(texts, settings_.Zeitstempel);
    WArray<int> widths;
    for (qsizetype pane = 0; pane < kept.size(); ++pane) {
        // A text shortened right after its kept part ends there in "…".
        const bool shortened = !kept[pane].isEmpty() && kept[pane] != texts[pane];
        widths.append(widthShowingWhole(*statusPanes_[pane], shortened ? kept[pane] + QChar(0x2026) : kept[pane]));
    }
    // The last pane ends before the size grip instead.
    if (!widths.isEmpty() && widths.last() > 0)
        widths.last() += gripWidth - kPaneSeparation;
    return widths;
}

void Notizenhorst::LayoutStatusPanes()
{
    QStatusBar* bar = statusBar();
    const int barWidth = bar->width();
    const qsizetype paneCount = EntryDisplay::PaneEdges(barWidth, settings_.Zeitstempel).size();
    if (statusPanes_.size() != paneCount) {
        qDeleteAll(statusPanes_);
        statusPanes_.clear();
        for (qsizetype i = 0; i < paneCount; ++i) {
            statusPanes_.append(newStatusPane(bar));
            statusPanes_.last()->show();
        }
    }
    const auto* grip = bar->findChild<QSizeGrip*>();
    const int gripWidth = bar->isSizeGripEnabled() && grip ? grip->sizeHint().width() : 0;
    const WArray<int> least = LeastStatusPaneWidths(gripWidth);
    const int warningWidth = ShowBackupWarningPane(bar, barWidth - std::accumulate(least.begin(), least.end(), 0));
    const WArray<int> edges = EntryDisplay::PaneEdges(barWidth - warningWidth, settings_.Zeitstempel, least);
    // The panes lie at their edges themselves, outside the bar's own layout, so they follow its
    // width both ways. The last one leaves the size grip free.
    constexpr int kTop = 2;
    const int height = qMax(0, bar->height() - kTop - 1);
    const int end = barWidth - gripWidth;
    backupWarningPane_->setGeometry(0, kTop, qMax(0, warningWidth - kPaneSeparation), height);
    int left = warningWidth;
    for (qsizetype i = 0; i < edges.size(); ++i) {
        const int right = edges[i] < 0 ? end : warningWidth + edges[i] - kPaneSeparation;
        statusPanes_[i]->setGeometry(left, kTop, qMax(0, right - left), height);
        left = warningWidth + edges[i];
    }
    // The progress bar of the entry commands lies over the entry's first pane; it stays hidden
    // until a command shows it.
    if (progb_1->parentWidget() != bar)
        progb_1->setParent(bar);
    progb_1->setGeometry(warningWidth, kTop, edges.first(), progb_1->height());
}

void Notizenhorst::OnResized()
{
    if (!statusPanes_.isEmpty())
        LayoutStatusPanes();
}
