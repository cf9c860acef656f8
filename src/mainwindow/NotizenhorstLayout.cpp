// The main window's panes: split bars, the remembered layout and the status-bar panes.
#include "mainwindow/Notizenhorst.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "platform/widgets/WSplitBar.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QStatusBar>

namespace {

void setLeft(QWidget* w, int left)
{
    w->move(left, w->y());
}

void setTop(QWidget* w, int top)
{
    w->move(w->x(), top);
}

void setWidth(QWidget* w, int width)
{
    w->resize(width, w->height());
}

void setHeight(QWidget* w, int height)
{
    w->resize(w->width(), height);
}

// A caption sits two pixels above the box it names.
void placeCaptionAbove(QWidget* caption, int boxTop)
{
    setTop(caption, boxTop - caption->height() - 2);
}

// Moves the left edge and keeps the right one.
void moveLeftEdge(QWidget* w, int left)
{
    w->setGeometry(left, w->y(), w->x() + w->width() - left, w->height());
}

// Moves the top edge and keeps the bottom one.
void moveTopEdge(QWidget* w, int top)
{
    w->setGeometry(w->x(), top, w->width(), w->y() + w->height() - top);
}

bool allSet(const WSettings::Numbers4& group)
{
    return group[0] != 0 && group[1] != 0 && group[2] != 0 && group[3] != 0;
}

}  // namespace

void Notizenhorst::OnSplitBarMoved(WSplitBar* bar, int position)
{
    if (bar == vsplit_1) {
        setWidth(rtb_main, position - rtb_main->x());
        for (QWidget* w : QList<QWidget*>{lb_stichwort, lv_verweise})
            moveLeftEdge(w, position + vsplit_1->width() - 1);
        setLeft(label_2, lb_stichwort->x());
        setLeft(label_3, lv_verweise->x());
        hsplit_1->setGeometry(lv_verweise->x(), hsplit_1->y(), lv_verweise->width(), hsplit_1->height());
        setWidth(label_titel, rtb_main->width());
    } else if (bar == hsplit_1) {
        setHeight(lb_stichwort, position - lb_stichwort->y());
        moveTopEdge(lv_verweise, position + hsplit_1->height());
        placeCaptionAbove(label_3, lv_verweise->y());
    } else if (bar == hsplit_2) {
        const int d = rtb_autor->y() - position - hsplit_2->height();
        moveTopEdge(rtb_autor, rtb_autor->y() - d);
        for (QWidget* w : QList<QWidget*>{rtb_main, lv_verweise, vsplit_1})
            setHeight(w, w->height() - d);
        moveTopEdge(vsplit_2, vsplit_2->y() - d);
        rtb_vermerk->setGeometry(rtb_vermerk->x(), rtb_autor->y(), rtb_vermerk->width(), rtb_autor->height());
        placeCaptionAbove(label_4, rtb_autor->y());
        placeCaptionAbove(label_5, rtb_autor->y());
    } else if (bar == vsplit_2) {
        setWidth(rtb_autor, position - rtb_autor->x());
        moveLeftEdge(rtb_vermerk, position + vsplit_2->width() - 1);
        setLeft(label_5, rtb_vermerk->x());
    }
    client->update();
}

void Notizenhorst::SaveDesignerLayout()
{
    designerRects.clear();
    for (QWidget* w : QList<QWidget*>{rtb_main, rtb_autor, rtb_vermerk, lb_stichwort, lv_verweise, hsplit_1, hsplit_2,
                                      vsplit_1, vsplit_2})
        designerRects.append(w->geometry());
    designerRects.append(geometry());
}

void Notizenhorst::ApplySavedLayout()
{
    if (const auto& g = settings.MainUserKoord; allSet(g)) {
        setWidth(rtb_main, g[0]);
        setLeft(vsplit_1, g[1]);
        for (QWidget* w : QList<QWidget*>{lb_stichwort, lv_verweise})
            w->setGeometry(g[2], w->y(), g[3], w->height());
        setLeft(label_2, lb_stichwort->x());
        setLeft(label_3, lv_verweise->x());
        hsplit_1->setGeometry(g[2], hsplit_1->y(), g[3], hsplit_1->height());
        setWidth(label_titel, rtb_main->width());
    }
    if (const auto& g = settings.MainUserH1Koord; allSet(g)) {
        setHeight(lb_stichwort, g[0]);
        lv_verweise->setGeometry(lv_verweise->x(), g[1], lv_verweise->width(), g[2]);
        placeCaptionAbove(label_3, g[1]);
        setTop(hsplit_1, g[3]);
    }
    if (const auto& g = settings.MainUserH2Koord; allSet(g)) {
        for (QWidget* w : QList<QWidget*>{rtb_autor, vsplit_2, rtb_vermerk})
            w->setGeometry(w->x(), g[1], w->width(), g[0]);
        placeCaptionAbove(label_4, g[1]);
        placeCaptionAbove(label_5, g[1]);
        setTop(hsplit_2, g[2]);
        setHeight(rtb_main, g[3]);
        setHeight(vsplit_1, g[3]);
    }
    if (const auto& g = settings.MainUserH3Koord; allSet(g)) {
        setWidth(rtb_autor, g[0]);
        setLeft(vsplit_2, g[1]);
        rtb_vermerk->setGeometry(g[2], rtb_vermerk->y(), g[3], rtb_vermerk->height());
        setLeft(label_5, rtb_vermerk->x());
    }
}

void Notizenhorst::StorePaneLayout()
{
    settings.MainUserKoord = {rtb_main->width(), vsplit_1->x(), lb_stichwort->x(), lb_stichwort->width()};
    settings.MainUserH1Koord = {lb_stichwort->height(), lv_verweise->y(), lv_verweise->height(), hsplit_1->y()};
    settings.MainUserH2Koord = {rtb_autor->height(), rtb_autor->y(), hsplit_2->y(), rtb_main->height()};
    settings.MainUserH3Koord = {rtb_autor->width(), vsplit_2->x(), rtb_vermerk->x(), rtb_vermerk->width()};
}

void Notizenhorst::RestoreDesignerLayout()
{
    if (designerRects.size() < 10)
        return;
    showNormal();
    setGeometry(designerRects[9]);
    const QList<QWidget*> boxes{rtb_main, rtb_autor, rtb_vermerk, lb_stichwort, lv_verweise};
    for (qsizetype i = 0; i < boxes.size(); ++i)
        boxes[i]->setGeometry(designerRects[i]);
    const QList<QWidget*> bars{hsplit_1, hsplit_2, vsplit_1, vsplit_2};
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const QRect& r = designerRects[5 + i];
        bars[i]->setGeometry(r.left(), r.top(), bars[i]->width(), r.height());
    }
    placeCaptionAbove(label_3, designerRects[4].top());
    placeCaptionAbove(label_4, designerRects[1].top());
    placeCaptionAbove(label_5, designerRects[1].top());
}

void Notizenhorst::LayoutStatusPanes()
{
    const WArray<int> edges = EntryDisplay::PaneEdges(statusBar()->width(), settings.Zeitstempel);
    if (statusPanes.size() != edges.size()) {
        qDeleteAll(statusPanes);
        statusPanes.clear();
        for (qsizetype i = 0; i < edges.size(); ++i) {
            auto* pane = new QLabel(statusBar());
            statusBar()->addWidget(pane, i + 1 == edges.size() ? 1 : 0);
            statusPanes.append(pane);
        }
    }
    int left = 0;
    for (qsizetype i = 0; i + 1 < edges.size(); ++i) {
        statusPanes[i]->setFixedWidth(qMax(0, edges[i] - left));
        left = edges[i];
    }
    // The progress bar of the entry commands lies over the first pane; it stays hidden until a
    // command shows it.
    if (progb_1->parentWidget() != statusBar())
        progb_1->setParent(statusBar());
    progb_1->setGeometry(0, 2, edges.first(), progb_1->height());
}

void Notizenhorst::OnResized()
{
    if (!statusPanes.isEmpty())
        LayoutStatusPanes();
}
