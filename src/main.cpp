// Desktop entry point of Korvella.
int main() { return 0; }
