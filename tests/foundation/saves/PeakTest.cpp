// The practice records: the best progress until a level is passed, then the
// fewest rounds, per difficulty, saved with the stash.
#include <gtest/gtest.h>

#include "foundation/FoundationTestUtil.h"
#include "foundation/saves/LocalData.h"
#include "foundation/saves/Peak.h"

namespace {

class PeakRecords : public ftest::OnEmptyTables {
protected:
    void SetUp() override {
        OnEmptyTables::SetUp();
        LocalData::Load();
    }
    Peak& Records() { return *LocalData::stash->peak; }
    float At(int difficulty, int pid) { return Records().practices.at(difficulty).at(pid); }
};

TEST_F(PeakRecords, ProgressUntilThePassThenTheFewestRounds) {
    Peak& peak = Records();
    peak.RecordPracticeProcess(5, 0.4f);
    peak.RecordPracticeProcess(5, 0.8f);
    peak.RecordPracticeProcess(5, 0.5f);  // never lowered
    EXPECT_FLOAT_EQ(At(1, 5), 0.8f);
    peak.RecordPracticeProcess(5, 99999);  // the first pass marks it
    EXPECT_TRUE(peak.RecordPracticeRound(5, 12));
    EXPECT_FALSE(peak.RecordPracticeRound(5, 15));
    EXPECT_FALSE(peak.RecordPracticeRound(5, 12));  // a tie is no new record
    EXPECT_TRUE(peak.RecordPracticeRound(5, 9));
    EXPECT_FLOAT_EQ(At(1, 5), 9);
}

TEST_F(PeakRecords, EachDifficultyKeepsItsOwnAndTheyReachStorage) {
    Peak& peak = Records();
    EXPECT_TRUE(peak.RecordPracticeRound(3, 14));
    LocalData::stash->practiceData->difficulty = 2;
    EXPECT_TRUE(peak.RecordPracticeRound(3, 20));  // another difficulty starts empty
    peak.RecordPracticeProcess(4, 0.25f);
    LocalData::Load();  // read back what the records saved
    EXPECT_FLOAT_EQ(At(1, 3), 14);
    EXPECT_FLOAT_EQ(At(2, 3), 20);
    EXPECT_FLOAT_EQ(At(2, 4), 0.25f);
    EXPECT_FALSE(Records().practices.at(1).contains(4));
}

}  // namespace
