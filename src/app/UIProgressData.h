#pragma once
// Request to show a progress bar over a furniture piece ("N_PLAYER_PROGRESS_SHOW").

class HXStaticItem;

struct UIProgressData {
    float elapsed = 0;  // seconds already done
    float duration = 0; // seconds the whole job takes
    bool running = true; // advances by the frame time every frame
    HXStaticItem* target = nullptr; // the piece the bar follows; also its key
};
