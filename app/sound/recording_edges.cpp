// A recording's edges: the file read in blocks into the finder, its edges
// handed on one by one, timed from the recording's first frame.
#include "app/sound/sound.h"

namespace {
constexpr size_t BLOCK_FRAMES = 4096;
}

platform::SoundFileFailure open_recording(RecordingEdges* recording, const char* path, SoundContact second) {
    if (!recording) return platform::SOUND_FILE_UNREADABLE;
    *recording = RecordingEdges{};
    platform::SoundFileFailure failure = platform::SOUND_FILE_UNREADABLE;
    recording->file = platform::sound_file_reader().open(path, &failure);
    if (!recording->file) return failure;
    const platform::SoundFileFormat format = recording->file->format();
    recording->finder = std::make_unique<EdgeFinder>();
    if (!start_edge_finder(recording->finder.get(), EdgeFinderSetup{format.rate_hz, format.channels, {SOUND_NSI, second}})) {
        recording->file.reset();
        return platform::SOUND_FILE_NOT_AUDIO;
    }
    recording->block.resize(BLOCK_FRAMES * size_t(format.channels));
    return platform::SOUND_FILE_OK;
}

bool next_recording_edge(RecordingEdges* recording, SoundEdge* edge, double* ms) {
    if (!recording || !recording->file || !edge) return false;
    EdgeFinder* finder = recording->finder.get();
    while (!take_sound_edge(finder, edge)) {
        if (recording->ended) return false;
        const platform::SoundFileRead read = recording->file->read(recording->block.data(), BLOCK_FRAMES);
        if (read.frames == 0) {
            recording->failure = read.failure;
            recording->ended = true;
            finish_edge_finder(finder);
            continue;
        }
        feed_edge_finder(finder, SoundBlock{recording->block.data(), SOUND_FLOAT, read.frames, recording->next_frame});
        recording->next_frame += int64_t(read.frames);
    }
    if (ms) *ms = sound_edge_ms(*edge, finder->rate_hz);
    return true;
}
