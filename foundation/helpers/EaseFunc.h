#pragma once
// Two easing curves, also called by the screen graphs.
class EaseFunc {
public:
    static float OutQuad(float alpha) { return alpha * (2 - alpha); }
    static float OutBack(float alpha) {
        float b = alpha - 1;
        return b * b * (2.70158f * b + 1.70158f) + 1;
    }
};
