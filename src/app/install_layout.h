#pragma once
// Where the shipped data and the program folder are, for a build tree and for an
// installed copy. A build tree is its own program folder: the executables sit in
// the staged folder beside the data. An installed copy cannot write beside
// itself (bin/ belongs to the system), so it keeps its shipped data read-only in
// share/ramidoku/ and gives each user a program folder of their own under the
// XDG data home, made from the shipped data on the first start.
#include <QString>

namespace ramidoku {

struct InstallLayout {
    bool installed = false;
    QString executableFolder;
    // The data the program ships with: reference settings and styles, sample
    // templates, our own stock, the user guide.
    QString shippedData;
};

// The layout of a program whose executable lies in `executableFolder`: installed
// when the shipped data is found where an install puts it relative to bin/.
InstallLayout installLayoutFor(const QString& executableFolder);
// The layout of this process.
InstallLayout currentInstallLayout();
// The shipped data of this process (the staged folder in a build tree).
QString shippedDataFolder();

// The per-user program folder of an installed copy: "ramidoku/home" in the XDG
// data home ($XDG_DATA_HOME, else ~/.local/share).
QString installedProgramFolder();

// Makes `folder` from `shippedData` when it does not exist yet, as the build
// stages its program folder. The copy is put together beside it and renamed
// into place, so a first start killed half-way leaves no half folder, and two
// first starts at once both end up with the same whole one. The user guide and
// our own stock stay in the shipped data, where they are read from, so an
// upgrade brings their new versions. False, with `error` set, when the folder
// could not be made.
bool makeProgramFolder(const QString& folder, const QString& shippedData, QString* error = nullptr);

// The program folder of this run: `--home`, else $RAMIDOKU_HOME, else the
// executable's folder in a build tree, else the installed program folder,
// made from the shipped data when it is missing. A folder that could not be
// made is still returned: the start-up check then tells the user.
QString chooseProgramFolder(const QString& homeOption, const QString& environmentHome,
                            const InstallLayout& layout = currentInstallLayout());

} // namespace ramidoku
