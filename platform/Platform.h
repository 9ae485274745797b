#pragma once

class IPrompt;
class IShell;
class IClock;

// The platform services a program creates at start-up and hands to its service objects.
struct Platform {
    IPrompt* prompt = nullptr;
    IShell* shell = nullptr;
    IClock* clock = nullptr;

    // The services as references; a bundle missing one is a programming error and stops the
    // program at once rather than letting a prompt or a help command silently do nothing.
    IPrompt& promptRef() const;
    IShell& shellRef() const;
    IClock& clockRef() const;
};
