// Scheduling priority: the measurement loop times the dial's contacts to the
// millisecond and asks for a higher scheduling priority while it runs, so
// that a busy machine does not make it wait for its turn. The program
// installs the Linux one, which takes what this user is allowed and nothing
// more; tests install a simulated one that only records.
#pragma once

namespace platform {

class Priority {
public:
    virtual ~Priority() = default;
    // Raises the calling thread's scheduling priority as far as this user may; quietly nothing where it may not.
    virtual void raise() = 0;
    // Gives the thread raised last the priority it had before; nothing when none was raised.
    virtual void restore() = 0;
};

void install_priority(Priority* priority);   // not owned; null restores the Linux priority
Priority& priority();                        // the installed priority

}  // namespace platform
