#pragma once

class IPrompt;
class IShell;
class IClock;

// The platform services a program creates at start-up and hands to its service objects.
struct Platform {
    IPrompt* prompt = nullptr;
    IShell* shell = nullptr;
    IClock* clock = nullptr;
};
