#pragma once
// Applies the ad configuration once the restaurant scene is built. The game fetches no remote
// configuration, so the defaults apply.

class QAMUtils {
public:
    static void loadAppConfig();
};
