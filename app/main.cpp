#include "app/shell/start_up.h"

int main() {
    start_up();
    return 0;
}
