/*
 * Runs numbered items in chunks on the caller's thread and up to three helper threads. Each thread
 * takes the next chunk from a shared atomic counter. A done flag for each chunk lets the caller's
 * thread pass finished chunks to `finished` in index order, both between its own chunks and once
 * more after every helper is joined. The first exception is kept under a lock and stops further
 * chunks from being taken. It is thrown again after every thread has stopped.
 */
#include "parallel_work.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tactivo {

namespace {

// More threads than this find the disk, not the processor, the limit.
constexpr unsigned kMostThreads = 4;

} // namespace

void forEachInParallel(qsizetype count, qsizetype chunk, const std::function<void(qsizetype)>& work,
                       const std::function<void(qsizetype)>& finished)
{
    chunk = std::max<qsizetype>(chunk, 1);
    // Rounds up: 10 items in chunks of 4 give 3 chunks, and the last one holds items 8 and 9.
    const qsizetype chunks = (count + chunk - 1) / chunk;
    auto doChunk = [&](qsizetype c, const std::function<void(qsizetype)>& call) {
        for (qsizetype i = c * chunk, end = std::min(count, i + chunk); i < end; ++i)
            call(i);
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // There are never more threads than chunks: 2 chunks on an 8-core machine run on 2 threads,
    // and a single chunk stays on the caller's thread.
    const auto threads = static_cast<unsigned>(std::min<qsizetype>(std::min(cores, kMostThreads), chunks));
    if (threads <= 1) {
        for (qsizetype c = 0; c < chunks; ++c) {
            doChunk(c, work);
            if (finished)
                doChunk(c, finished);
        }
        return;
    }

    std::atomic<qsizetype> nextChunk{0};
    // The flags start out false. Each flag is released after its chunk's work, so the acquire in
    // handOn sees what that chunk made.
    const std::unique_ptr<std::atomic<bool>[]> chunkDone(new std::atomic<bool>[size_t(chunks)]{});
    std::atomic<bool> failed{false};
    std::exception_ptr firstFailure;
    std::mutex failureLock;
    auto fail = [&] {
        const std::lock_guard<std::mutex> lock(failureLock);
        if (!firstFailure)
            firstFailure = std::current_exception();
        failed = true;
    };
    // The caller's thread hands finished chunks on between its own chunks.
    qsizetype handedOn = 0;
    auto handOn = [&] {
        while (finished && handedOn < chunks && !failed && chunkDone[size_t(handedOn)].load(std::memory_order_acquire))
            doChunk(handedOn++, finished);
    };
    auto run = [&](bool caller) {
        try {
            for (qsizetype c = nextChunk++; c < chunks && !failed; c = nextChunk++) {
                doChunk(c, work);
                chunkDone[size_t(c)].store(true, std::memory_order_release);
                if (caller)
                    handOn();
            }
        } catch (...) {
            fail();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    try {
        for (unsigned t = 1; t < threads; ++t)
            helpers.emplace_back(run, false);
    } catch (...) {
        // No thread to be had: the threads started and the caller's do the work.
    }
    run(true);
    for (std::thread& helper : helpers)
        helper.join();
    try {
        handOn();
    } catch (...) {
        fail();
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

} // namespace tactivo
