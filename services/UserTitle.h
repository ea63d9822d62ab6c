#pragma once
// The title ladder: one rung per title, lowest first, loaded once from the resource "UserTitle"
// (assets/UserTitle.json):
//   {"datas": [{"name": "Doodler", "smallSize": "Titles/Title_0_Small", "mediumSize": "Titles/Title_0_Medium",
//               "levelPassRequire": 2, "rank": 0}, ...]}
// Ranks run 0, 1, 2 ... without gaps: the next title is rank + 1, the previous rank - 1.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/SingletonScriptableObject.h"
#include "platform/render/Texture.h"

class UserTitle : public SingletonScriptableObject<UserTitle> {
public:
    struct TitleData {
        std::string name;
        std::shared_ptr<Engine::Sprite> smallSize;
        std::shared_ptr<Engine::Sprite> mediumSize;
        int levelPassRequire = 0;
        int rank = 0;
    };
    enum class AvatarSize { None = 0, Small = 1, Medium = 2 };

    std::vector<TitleData> datas;

    ~UserTitle() override;

    // By rank: the first rung of that rank; nothing (null) when there is none.
    static const TitleData* GetTitle(int rank);
    static const TitleData* NextTitle(int rank);
    static const TitleData* PreTitle(int rank);  // nothing for rank 0
    // By name, in list order. NextTitle of an unknown name is the first rung.
    static const TitleData* GetTitle(const std::string& name);
    static const TitleData* NextTitle(const std::string& name);
    static const TitleData* PreTitle(const std::string& name);
    // The rung of that rank, else the rung whose rank is closest (the lower one on a tie);
    // nothing only when the ladder is empty.
    static const TitleData* NearestTitle(int rank);

    // Null (with `error` set) when the text is not a ladder.
    static std::shared_ptr<UserTitle> FromJson(const std::string& text, std::string* error = nullptr);
};
