// The cost of starting a process and nothing else, to set the loading
// programs' figures against.
int main() { return 0; }
