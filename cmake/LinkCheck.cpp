// The body of a library's link check (cmake/Project.cmake): the program is never run; linking
// it resolves every symbol the library's objects use against what the library links.
int main() { return 0; }
