#pragma once

#include "registry/reg_api.h"

#include <QString>

namespace lumora::tek {

// The start-at-logon setting of the tray reader: the tick of "Açılışta Çalıştır",
// the "StartUp" parameter that remembers it between runs, and the program's
// value in the user's Run key (an autostart entry on this desktop).
class StartupSetting {
  public:
    static const QString& paramKey();   // SOFTWARE\LumoraTek\Param\StartUp
    static const QString& paramName();  // StartUp
    static const QString& runName();    // LumoraTek

    // What CreateRunAtOnce did to the Run value.
    enum class RunChange { None, Written, Deleted };

    // programPath: the executable the Run value starts.
    StartupSetting(reg::reg_api& api, QString programPath);

    // Start of the program: the tick follows "StartUp"; on the first run (no
    // value yet) "StartUp" becomes "1", the tick is set and the Run value is
    // written. Returns the tick.
    bool load();

    bool ticked() const { return ticked_; }
    const QString& programPath() const { return programPath_; }

    // The menu entry: flips the tick and brings the Run value in line.
    // "StartUp" is left for unload.
    RunChange toggle();

    // Enters the program in the Run key (unless the value already names this
    // program) or removes the value.
    RunChange CreateRunAtOnce(bool bStartUp);

    // End of the program (or of the session): writes "StartUp" only when the
    // tick differs from it. Returns whether it wrote.
    bool unload();

  private:
    // The tick a stored "StartUp" stands for: a number other than 0.
    static bool tickOf(const QVariant& stored);

    reg::reg_api& api_;
    QString programPath_;
    bool ticked_ = false;
};

}  // namespace lumora::tek
