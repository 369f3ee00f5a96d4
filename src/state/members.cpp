// The one definition of this room's class-wide members with their values at process start,
// and their names in the shared context.
#include "state/members.h"

#include "state/Loading.h"
#include "state/selectlevel.h"
#include "state/shared_context.h"

int selectlevel::qvcurrentlevel = 1;
std::optional<std::string> selectlevel::qvlevelname;
int selectlevel::goodscount = 0;
int selectlevel::qvmaxtime = 120;
std::string Loading::levelName = "";

void registerStateMembers() {
    cv::NamedValues& t = sharedcontext::table();
    t.add("selectlevel.qvcurrentlevel", &selectlevel::qvcurrentlevel);
    t.add("selectlevel.qvlevelname", &selectlevel::qvlevelname);
    t.add("selectlevel.goodscount", &selectlevel::goodscount);
    t.add("selectlevel.qvmaxtime", &selectlevel::qvmaxtime);
    t.add("Loading.levelName", &Loading::levelName);
}
