#pragma once

// Qt Multimedia picks its back-end once, when the first media object is made. The FFmpeg one
// ends the process when no audio device answers; the GStreamer one reports an error instead.
class MediaBackend {
public:
    // Chooses GStreamer unless the user named a back-end; call before the first media object.
    static void S_PreferGStreamer();
};
