/*
 * Each call refills the whole panel from the skill and talent tables and the player's stash,
 * reusing the talent lines an earlier call left under the holder.
 */
#include "battle/skills/SkillDescUI.h"

#include "foundation/saves/LocalData.h"
#include "foundation/tables/ConfigRead.h"
#include "platform/engine/Scene.h"

void SkillDescUI::Show(const std::string& sid) {
    std::vector<ConfigRead::Row> owned;
    for (ConfigRead::Row row : ConfigRead::GetEntities("天赋表", "所属技能", sid))
        if (LocalData::stash->talents.contains(row->Get<std::string>("ID"))) owned.push_back(row);

    if (engine::SceneObject* holder = talentParent.Get()) {
        // With no owned talent the holder is hidden, and the last loop below then destroys every
        // leftover line.
        holder->SetActive(!owned.empty());
        // Lines still waiting to be destroyed are not reused.
        std::vector<engine::SceneObject*> lines;
        for (engine::SceneObject* child : holder->Children())
            if (!child->IsDestroying()) lines.push_back(child);
        for (size_t i = 0; i < owned.size(); ++i) {
            engine::SceneObject* line = i < lines.size() ? lines[i] : talentPrototype.Instantiate(holder);
            if (!line) continue;
            if (auto* t = line->GetComponent<engine::Text>())
                t->text = owned[i]->Get<std::string>("name") + "：" + owned[i]->Get<std::string>("描述");
        }
        // `lines` was taken before any instantiation, so only old lines can go: 1 owned and 3 old
        // destroys indices 1 and 2.
        for (size_t i = owned.size(); i < lines.size(); ++i) engine::Scene::Destroy(lines[i]);
    }

    if (engine::Text* t = sname.Get()) t->text = ConfigRead::Get<std::string>("技能表", sid, "name");
    // A passive skill shows the word for passive, and its cost is not read.
    if (engine::Text* t = costText.Get())
        t->text = ConfigRead::Get<bool>("技能表", sid, "被动")
                      ? std::string("被动")
                      : std::to_string(ConfigRead::Get<int32_t>("技能表", sid, "消耗"));
    if (engine::Text* t = desc.Get()) t->text = ConfigRead::Get<std::string>("技能表", sid, "描述");
}
