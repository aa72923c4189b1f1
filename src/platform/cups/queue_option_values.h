#pragma once
// What a print queue's option values mean in the print settings' terms: the
// paper codes documents store and the page sizes behind them, media names,
// resolution, colour and copies. Apart from the print service, so a PDF file's
// page and a command line's options need none of its libraries.
#include "platform/printer_system.h"

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ramidoku {

// Paper code and size (0.1 mm) of a page size, and back. A size without a code
// of its own gets 256, the code of a user-defined size.
void paperOfPageSize(const QPageSize& size, int32_t& code, int32_t& width, int32_t& height);
QPageSize pageSizeOfPaper(int32_t code, int32_t width, int32_t height);

// The paper named by a CUPS "media" value: a PWG self-describing name
// ("iso_a4_210x297mm", "na_letter_8.5x11in"), a PPD page name ("A4", "Letter")
// or a custom size ("Custom.100x150mm"). An invalid page size when unknown.
QPageSize pageSizeFromMedia(const QString& media);
// The "media" value that asks for `size`.
QString mediaForPageSize(const QPageSize& size);

// The settings a queue's options give new jobs (the last of a name counting);
// what they leave open comes from the driver's defaults.
QueueSettings settingsFromOptions(const JobOptions& options, const QString& defaultPageSize = QString(),
                                  const QString& defaultColourModel = QString(), bool colourDevice = true);
// The driver options among `options` that say otherwise than `settings`
// (ColorModel=Gray for a colour print, another PageSize or Resolution).
QStringList contradictingOptions(const JobOptions& options, const QueueSettings& settings);

} // namespace ramidoku
