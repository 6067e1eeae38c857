#include "ui/screen_in_game.h"

namespace Varnel {

namespace {

void RecordShown(BoosterCountdownRecord& record, bool isActive) {
    record.isShown = isActive;
    ++record.showCalls;
}

void RecordTime(BoosterCountdownRecord& record, int time) {
    record.time = time;
    ++record.timeCalls;
}

}  // namespace

void ScreenInGame::SetActiveBoosterGold(bool isActive) {
    RecordShown(boosterGold, isActive);
}

void ScreenInGame::SetActiveBoosterUnitLevel(bool isActive) {
    RecordShown(boosterUnitLevel, isActive);
}

void ScreenInGame::UpdateTimeBoosterGold(int time) {
    RecordTime(boosterGold, time);
}

void ScreenInGame::UpdateTimeBoosterUnitLevel(int time) {
    RecordTime(boosterUnitLevel, time);
}

void ScreenInGame::ShowEffectProgressReward(glm::vec3 worldPos) {
    progressEffectPositions.push_back(worldPos);
}

void ScreenInGame::UpdateProgressRewardValue() {
    ++progressValueUpdates;
}

}  // namespace Varnel
