#pragma once
#include "output/CardRenderer.h"

class QWidget;

// The print, preview and PDF commands on a card already gathered from the canvas. Each asks
// for the page set-up first; cancelling any step does nothing.
void PrintCard(QWidget* owner, const CardLayers& card);
void PreviewCard(QWidget* owner, const CardLayers& card);
void ExportCardAsPdf(QWidget* owner, const CardLayers& card);

QString PrintFailedMessage();
