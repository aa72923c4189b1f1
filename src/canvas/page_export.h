#pragma once
// "文書ファイル作成": the page as the pane shows it, without grid and selection
// marks, written as a bitmap file into the page export folder.
#include "document/document_fwd.h"

#include <QImage>
#include <functional>

namespace ramidoku {

// `paneImage` repaints the pane and returns its picture. Returns the written
// path, or nothing when the user stopped or the name was unusable.
std::optional<QString> exportPageBitmap(DocumentSession& s, const QString& exportFolder,
                                        const std::function<QImage()>& paneImage);

} // namespace ramidoku
