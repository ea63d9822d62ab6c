#pragma once
// The pencil skin templates "PencilColorPrefab/<item id>": one per picture in the assets folder
// PencilColorPrefab, each a tinted pencil sprite with its tip on the object's origin and a
// shadow below it.
class PencilColorPrefabs {
public:
    static void Register();
};
