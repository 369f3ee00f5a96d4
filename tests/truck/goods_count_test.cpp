// Every level loads as many goods onto the truck's bed as its table entry says it starts with.
#include "levels_fixture.h"
#include "truck/Objhit.h"

namespace {

TEST_F(ContentLevelTest, EveryLevelLoadsTheGoodsItsTableCounts) {
    for (int level = 1; level <= selectlevel::levelCount; ++level) {
        selectlevel::armLevel(level);
        ASSERT_TRUE(engine.scenes().load("LEVEL" + std::to_string(level)));
        frames(1);
        EXPECT_EQ(static_cast<int>(engine.world().findObjectsOfType<Objhit>().size()),
                  selectlevel::maxgoods[static_cast<size_t>(level - 1)])
            << "LEVEL" << level;
    }
}

}  // namespace
