// Roles (skills, stars, board pieces) and talents.
#include "tools/contentcheck/Checks.h"

#include <algorithm>
#include <cctype>

#include "foundation/tables/NamedIdentifiers.h"

namespace contentcheck {

// Checks each role row against the skill and board piece tables and the fixed limits on buttons
// and stars, then looks up the pickable roles by ID, since that list is kept in code and not in
// the table.
void CheckRoles(Content& c) {
    const auto classes = c.NamedOf("技能表");
    const Table& t = c.Tab("角色表");
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const json& r = t.rows[i];
        const std::string id = IdText(r);
        if (IntOr0(r, "体力") <= 0) c.Bad("角色表", i, "体力 must be above 0 (it divides the stamina bar)");
        const auto skills = StrList(r, "技能");
        if (static_cast<int>(skills.size()) > NamedIdentifiers::kSkillButtons)
            c.Bad("角色表", i, "技能 lists " + std::to_string(skills.size()) + " skills; the battle screen has " +
                                 std::to_string(NamedIdentifiers::kSkillButtons) + " buttons");
        bool labelled = false;
        for (size_t k = 0; k < skills.size(); ++k) {
            const std::string& s = skills[k];
            // An unknown skill is reported once, as missing; only one that exists is asked for a
            // class.
            if (!c.Has("技能表", s))
                c.Bad("角色表", i, "技能 names " + s + ", which 技能表 does not have");
            else if (!classes.count(s))
                c.Bad("角色表", i, "技能 names " + s + ", a skill without a class");
            // labelled stays set for the rest of the list, so a second labelling skill is reported
            // whether it is the other one or the same one again.
            if (IsOneOf(s, NamedIdentifiers::kLabellingSkills)) {
                if (labelled) c.Bad("角色表", i, "技能 holds both " + std::string(NamedIdentifiers::kLabellingSkills[0]) + " and " +
                                             std::string(NamedIdentifiers::kLabellingSkills[1]) + "; both write the fourth button's label");
                labelled = true;
                // k counts from 0: the fourth skill has k = 3.
                if (static_cast<int>(k) != NamedIdentifiers::kLabelledSkillButton)
                    c.Bad("角色表", i, s + " must be the fourth skill: it writes the fourth button's label");
            }
        }
        const auto stars = r.find("星星坐标");
        if (stars != r.end() && stars->is_array() && static_cast<int>(stars->size()) > NamedIdentifiers::kMaxStars)
            c.Bad("角色表", i, "星星坐标 holds " + std::to_string(stars->size()) + " stars; at most " +
                                 std::to_string(NamedIdentifiers::kMaxStars) + " fit a talent path");
        const std::string piece = Str(r, "棋子ID");
        // An empty piece passes this test and the next; the one after reports it only for a role
        // that can fight. Role 1 needs the prefix followed by 1.
        if (!piece.empty() && piece != std::string(NamedIdentifiers::kRolePiecePrefix) + id)
            c.Bad("角色表", i, "棋子ID is " + piece + "; the board forms " + std::string(NamedIdentifiers::kRolePiecePrefix) + id);
        if (!piece.empty() && !c.Has("棋子表", piece)) c.Bad("角色表", i, "棋子ID names " + piece + ", which 棋子表 does not have");
        if (Bool(r, "可战斗") && piece.empty()) c.Bad("角色表", i, "a fighting role needs its board piece (棋子ID)");
    }
    for (int role : NamedIdentifiers::kPickableRoles) {
        const std::string pick = std::to_string(role);
        const json* r = c.Find("角色表", pick);
        // A pickable role that has no row is passed over here.
        if (r && !Bool(*r, "可战斗")) c.Report(t.file, "ID " + pick, "role " + pick + " can be picked and must be able to fight (可战斗)");
    }
}

void CheckTalents(Content& c) {
    const Table& t = c.Tab("天赋表");
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const json& r = t.rows[i];
        const std::string id = IdText(r);
        const auto role = Int(r, "角色ID");
        // roleRow is non-null only when role holds a value, which is why later uses of *role sit
        // behind a test of roleRow.
        const json* roleRow = role ? c.FindInt("角色表", *role) : nullptr;
        if (!roleRow) c.Bad("天赋表", i, "角色ID " + (role ? std::to_string(*role) : std::string("(none)")) + " is no row of 角色表");
        const std::string skill = Str(r, "所属技能");
        if (!skill.empty() && !c.Has("技能表", skill)) c.Bad("天赋表", i, "所属技能 names " + skill + ", which 技能表 does not have");
        const std::string code = Str(r, "标识符");
        // The tests build on each other: the star loop below subtracts '0' and so needs digits
        // only. The lambda takes unsigned char because isdigit is undefined for most negative
        // values, which bytes of non-ASCII text can have as plain char.
        if (code.empty())
            c.Bad("天赋表", i, "标识符 is empty, which would match every path");
        else if (!std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c); }))
            c.Bad("天赋表", i, "标识符 \"" + code + "\" must hold digits only (it is put into a pattern as it is)");
        else if (roleRow) {
            const auto stars = roleRow->find("星星坐标");
            // A missing star list, or one that is no array, counts as 0 stars, so each digit is
            // then reported.
            const size_t n = stars != roleRow->end() && stars->is_array() ? stars->size() : 0;
            // Stars are numbered from 1, one digit each. With 3 stars, "124" passes 1 and 2 and
            // reports 4; '0' needs its own test, as 0 > n is never true.
            for (char digit : code)
                if (digit == '0' || static_cast<size_t>(digit - '0') > n)
                    c.Bad("天赋表", i, "标识符 \"" + code + "\" names star " + std::string(1, digit) + ", which role " +
                                         std::to_string(*role) + " does not have");
        }
        // skillNNN_k belongs to skillNNN and to the role that has it
        const auto us = id.find('_');
        // rfind at position 0 is a prefix test. For skill012_3 the first underscore is at index 8
        // and the owner is skill012.
        if (id.rfind("skill", 0) == 0 && us != std::string::npos) {
            const std::string owner = id.substr(0, us);
            if (skill != owner) c.Bad("天赋表", i, "所属技能 should be " + owner);
            if (roleRow) {
                const auto skills = StrList(*roleRow, "技能");
                if (std::find(skills.begin(), skills.end(), owner) == skills.end())
                    c.Bad("天赋表", i, "角色ID " + std::to_string(*role) + " does not have the skill " + owner);
            }
        }
        const auto lv = IntOr0(r, "激活等级");
        if (lv < 0 || lv > 10) c.Bad("天赋表", i, "激活等级 " + std::to_string(lv) + " is outside the hallow levels 0 to 10");
    }
}

}  // namespace contentcheck
