#pragma once
// Script verbs of the platform services: what was played, opened, vibrated and asked
// of the advertising service, and the fakes' answers ("ad ready", "alert answer 0").
//
//   print sounds | print links | print vibrations | print ads
//   expect sound NAME | expect link URL
//   ad ready [error] | ad loaded KIND | ad end
//   alert answer N          (N: 0-based button index, -1 dismisses)
//
// The ad and alert answers reach the game's listeners in the next frame, as the real
// services' events would.
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/script.h"

namespace engine {
class Audio;
class Device;
class AdService;
class ScriptedAds;
class RecordingDevice;
}  // namespace engine

namespace engine::testing {

// One line per record, oldest first; times in ms on the app clock.
void printSounds(const Audio& audio, std::ostream& out);
void printLinks(const Device& device, std::ostream& out);
void printVibrations(const Device& device, std::ostream& out);
void printAds(const AdService& ads, std::ostream& out);

VerbResult expectSound(const Audio& audio, const std::string& file);
VerbResult expectLink(const Device& device, const std::string& url);
VerbResult adVerb(ScriptedAds& ads, const std::string& what, const std::vector<std::string>& args);
VerbResult alertAnswer(RecordingDevice& device, const std::vector<std::string>& args);

// Registers every verb above on a script, against the harness's fakes.
void addServiceVerbs(Script& script);

}  // namespace engine::testing
