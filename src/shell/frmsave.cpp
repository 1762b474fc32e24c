// Placeholder until the save-folder dialog is built: hands back the caller's
// folder unchanged.
#include <QString>
class QWidget;
QString runSaveFolderDialog(QWidget*, const QString& callerFolder) { return callerFolder; }
