#ifndef VIREO_SUPPORT_ITASK_H
#define VIREO_SUPPORT_ITASK_H

namespace Vireo
{
namespace Support
{
    // One unit of work for a runner. The poster keeps the task alive until it
    // has run or has been cancelled. Run must catch its own exceptions: one
    // that escapes a pooled thread ends the process.
    class ITask
    {
    public:
        // Runs tasks, possibly on other threads.
        class Runner
        {
        public:
            virtual ~Runner()
            {
            }

            // True only when the task had not been taken yet; it then never
            // runs.
            virtual bool CancelTask(ITask& in_task) = 0;

            virtual bool IsSynchronous() const = 0;

            virtual void PostTask(ITask& in_task) = 0;
        };

        virtual ~ITask()
        {
        }

        virtual void Run() = 0;
    };
}
}

#endif
