// The one definition of this room's class-wide members with their values at process start,
// and their names in the shared context.
#include "screens/members.h"

#include "screens/Levelcomplete.h"
#include "screens/gameWin.h"
#include "state/shared_context.h"

int Levelcomplete::levelscore = 0;
int Levelcomplete::unlocklevel = 0;
int gameWin::levelscore = 0;
int gameWin::unlocklevel = 0;
bool gameWin::scoredByLevelComplete = false;

void registerScreenMembers() {
    cv::NamedValues& t = sharedcontext::table();
    t.add("Levelcomplete.levelscore", &Levelcomplete::levelscore);
    t.add("Levelcomplete.unlocklevel", &Levelcomplete::unlocklevel);
    t.add("gameWin.levelscore", &gameWin::levelscore);
    t.add("gameWin.unlocklevel", &gameWin::unlocklevel);
    t.add("gameWin.scoredByLevelComplete", &gameWin::scoredByLevelComplete);
}
