#pragma once
// Work on many independent items (the headers of ten thousand play files)
// spread over the machine's cores.

#include <QtGlobal>

#include <functional>

namespace tactivo {

// Calls `work(i)` once for every i in [0, count), on up to four threads (the
// caller's among them), handing out `chunk` items at a time; returns when all
// are done. Calls for different items may run at the same time and in any
// order, so `work` touches nothing but what belongs to its item. Few items
// stay on the caller's thread.
// `finished(i)`, when given, is called on the caller's thread for every item in
// index order, as soon as that item and all before it are done: what the items
// made is taken away while later ones are still being worked on, so it never
// piles up whole.
// The first exception a call throws is thrown again here once every thread has
// stopped.
void forEachInParallel(qsizetype count, qsizetype chunk, const std::function<void(qsizetype)>& work,
                       const std::function<void(qsizetype)>& finished = {});

} // namespace tactivo
