#pragma once

namespace TesselFramework {

class FScrollPage;

// What a carousel tells the components of its items.
class IFScrollItem {
public:
    virtual ~IFScrollItem() = default;
    // The carousel took the item in, under `id`.
    virtual void OnScrollInit(FScrollPage* page, int id) = 0;
    // The item was tapped.
    virtual void OnScrollClick() = 0;
    // A slide brought the item to the centre.
    virtual void OnScrollPitch() = 0;
};

}  // namespace TesselFramework
