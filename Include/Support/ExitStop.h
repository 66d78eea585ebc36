#ifndef VIREO_SUPPORT_EXITSTOP_H
#define VIREO_SUPPORT_EXITSTOP_H

namespace Vireo
{
namespace Support
{
    class Thread;

    // Ends the work of the library's own threads (a result's producer, its
    // prefetcher, a pooled thread's task) when the process exits with handles
    // still open, before anything that work uses is destroyed: the static
    // objects of the library that the exit destroys, and the TLS library's
    // clean-up. Exit destroys them in the reverse order of their creation,
    // so the stop is armed as the newest exit function whenever a worker
    // starts or a task is posted, and again by the thread that did so when
    // it ends, which is the first thing exit does on the thread that calls
    // it. The stop runs the steps (which end every transfer and wait in
    // flight), stops every running worker, and waits up to EXIT_STOP_LIMIT_MS
    // for their work to end; workers that would start afterwards do not.
    //
    // At an unload of the library no worker runs (every handle is gone and
    // the driver torn down); the stop is disarmed so that exit never calls
    // into an unloaded library.
    //
    // The list of workers and the counts are trivially destructible, so
    // that the exit leaves them standing for the workers that still end.
    class ExitStop
    {
    public:
        using Step = void (*)();

        // Where a running worker stands in the stop's list; a member of
        // Thread.
        struct Link
        {
            Thread* m_previous = nullptr;
            Thread* m_next = nullptr;
            // The worker's task (thread) number; 0 while it does not run.
            long m_task = 0;
            bool m_isWork = false;
        };

        static constexpr unsigned int EXIT_STOP_LIMIT_MS = 5000;

        // Adds a step to the stop, once however often it is added; at most
        // a few.
        static void AddStep(Step in_step);

        // Arms the stop as the newest exit function, and again when the
        // calling thread ends.
        static void Arm();

        // True from the stop on: no new work starts.
        static bool IsExiting();

        // Registers in_thread, on its own thread, while its work runs, so
        // that the stop stops it (Thread::Stop); in_isWork: the stop waits
        // for it to end, the thread itself included (a pooled thread counts
        // only its tasks, Work). False, registering nothing, once the stop
        // has begun.
        static bool Enter(Thread& in_thread, bool in_isWork);

        // Ends what Enter began; the last thing the thread does in the
        // library.
        static void Leave(Thread& in_thread);

        // Work the stop waits for, for its scope.
        class Work
        {
        public:
            Work();
            ~Work();

            Work(const Work&) = delete;
            Work& operator=(const Work&) = delete;
        };

        // What exit runs; once, however often it is called.
        static void Stop();
    };
}
}

#endif
