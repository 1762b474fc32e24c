// What the step method (profile.cpp) and the exponent method
// (profileexponent.cpp) share: the checks of the inputs, the characteristic
// depths and the classification before either runs, the rows and the
// closing of a march, and the step method's march itself, which the exponent
// method runs without a table to find where its profile ends. Nothing else
// includes it; the methods' callers take profile.h.
#pragma once

#include "channels/core/profile.h"
#include "channels/core/section.h"

namespace profilemarch {

constexpr int kLastSection = 5000; // sections 0..5000 at most

// The characteristic depths, each checked. h0 is asked only for a falling bed.
struct Depths {
    float h0 = 0, hk = 0, ik = 0;
};

ProfileRow gridRow(float depth, float length);
void setRow(ProfileResult& res, int k, const ProfileRow& row);
void failAt(ProfileResult& res, int section, ProfileStop why, float depth = 0);
void failBefore(ProfileResult& res, ProfileStop why, DepthStatus st = DepthStatus::Ok);

// The channel's flow as the depth searches take it.
ChannelFlow flowOf(const ProfileData& in);

// What both methods do first: read and check the inputs, find the
// characteristic depths and classify the profile. False when the profile
// is refused or cannot be computed; `res` then says why.
bool prepare(const ProfileData& in, Depths& d, ProfileClass& cls, ProfileResult& res);

// True once depth h is past the profile's limit depth.
bool limitPassed(const ProfileClass& cls, float h);
// A profile that has passed its limit depth ends there: the limit becomes
// the level at L.
float settleAtLimit(const ProfileClass& cls);
// Closes the profile at section k: its row carries the level and the length
// of the last step, and no row follows it.
void closeAt(ProfileResult& res, int k, float level, float lastLength, bool atLimit);

// The march of the step method. With `keepTable` false it keeps no table rows
// (used to find where a profile ends); grid rows and the closing are
// computed either way.
void stepMarch(const ProfileData& in, const ProfileClass& cls, bool keepTable, ProfileResult& res);

} // namespace profilemarch
