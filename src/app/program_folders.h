#pragma once
// The program folder and the data folders beside it. The program folder is the
// root every data path hangs from; on Linux it is chosen by `--home DIR`, else by
// $RAMIDOKU_HOME, else it is the folder of the executable, so the staged build
// tree runs exactly like an installed copy.
#include <QString>

namespace ramidoku {

class ProgramFolders {
public:
    ProgramFolders() = default;
    explicit ProgramFolders(const QString& root);

    // The root chosen from the `--home` option, the environment value and the
    // executable's folder, first non-empty wins.
    static QString resolveRoot(const QString& homeOption, const QString& environmentHome,
                               const QString& executableFolder);

    const QString& root() const { return root_; }
    // A name inside the program folder; paths are joined with "/" throughout.
    QString path(const QString& name) const { return root_ + u'/' + name; }

    QString settingsFolder() const { return path(QStringLiteral("InitSetup")); }
    QString settingsReferenceFolder() const { return path(QStringLiteral("InitSetupRef")); }
    QString tableStyleFolder() const { return path(QStringLiteral("TableStyle")); }
    QString tableStyleReferenceFolder() const { return path(QStringLiteral("TableStyleRef")); }
    QString documentFolder() const { return path(QStringLiteral("LayoutData")); }
    QString pictureCopyFolder() const { return path(QStringLiteral("EnGazou")); }
    QString reliefWorkFolder() const { return path(QStringLiteral("ZELtemp")); }
    QString crestWorkFolder() const { return path(QStringLiteral("ZelTempK")); }
    QString programWorkFolder() const { return path(QStringLiteral("Temp")); }
    QString pictureWorkFolder() const { return path(QStringLiteral("GazouTmp")); }
    QString pageExportFolder() const { return path(QStringLiteral("文書出力")); }
    QString fontFolder() const { return path(QStringLiteral("ZELFont")); }

    // The per-user data folder (asked of the system at start-up) and its work folder.
    const QString& userDataFolder() const { return userData_; }
    void setUserDataFolder(const QString& folder) { userData_ = folder; }
    QString userTempFolder() const { return userData_ + QStringLiteral("/Temp"); }

private:
    QString root_;
    QString userData_;
};

} // namespace ramidoku
