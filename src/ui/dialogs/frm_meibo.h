#pragma once
// `frmMeibo` ("名簿から名札を作成"): a guest list saved from a spreadsheet (CSV,
// TSV, or the workbook itself, whose sheet is chosen when it has several) and a
// name-tag template; the list's columns against the template's numbered
// frames (a drop-down per frame), and the first guest's tag as it will be
// filled. Its choice becomes the batch job's records, each cell as data.
#include "sheets/guest_list.h"

#include <QHash>
#include <QMap>

#include <QDialog>
#include <QList>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ramidoku {

class Prompter;

class FrmMeibo : public QDialog {
    Q_OBJECT
public:
    // `templateFolder` holds the name-tag templates; `ask` chooses the list file.
    FrmMeibo(const QString& templateFolder, Prompter& ask, QWidget* parent = nullptr);

    // The list and template now chosen (the file, when given, read at once).
    void setListFile(const QString& path);
    // The workbook's sheet to read, by name (offered in cboSheet).
    void setSheet(const QString& name);
    void setTemplate(const QString& name);

    // The guests of the choice as the batch job's records; nothing when there
    // is no usable list or template.
    std::optional<GuestRecords> records() const;
    QString templateName() const;
    const std::optional<GuestList>& list() const { return list_; }

    QLineEdit* txtMeiboFile = nullptr;
    QPushButton* cmdMeiboBrowse = nullptr;
    QComboBox* cboSheet = nullptr; // a workbook's sheets, visible ones first; hidden for a text list
    QComboBox* cboTemplate = nullptr;
    QLabel* lblMeiboInfo = nullptr;
    QList<QComboBox*> cboFrameColumn; // one per frame of the template, in frame order
    QList<int> frameNumbers;
    QLabel* picPreview = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void readList(const QString& sheet = {});
    void showFrames();
    void showPreview();
    // The frames' columns of the lists made into tags while the program runs,
    // by template and header.
    static QHash<QString, QMap<int, int>>& rememberedMappings();
    QString mappingKey() const;
    void rememberMapping() const;
    GuestMapping mapping() const;

    QString templateFolder_;
    Prompter& ask_;
    std::optional<GuestList> list_;
    QStringList listWarnings_; // lines read with a byte no encoding takes
    QLabel* lblSheet_ = nullptr;
    QWidget* framesBox_ = nullptr;
    QGridLayout* framesGrid_ = nullptr;
};

} // namespace ramidoku
