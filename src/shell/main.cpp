// Entry point (to be filled in).
int main() { return 0; }
