/*
 * Runs the work on its own thread and publishes the outcome by the release store on m_finished,
 * which pairs with the acquire in IsFinished.
 */
#include "engine/assets/BackgroundJob.h"

namespace Engine {

BackgroundJob::BackgroundJob(Work work)
    : m_thread([this, work = std::move(work)] {
          try {
              work(m_cancelled);
          } catch (...) {
              // An exception that left the thread function would terminate the program.
              m_error = std::current_exception();
          }
          m_finished.store(true, std::memory_order_release);
      }) {}

BackgroundJob::~BackgroundJob() {
    m_cancelled.store(true);
    m_thread.join();
}

}  // namespace Engine
