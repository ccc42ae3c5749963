"""The cartoon pack's animations: start-up scenes for the box and the book, the idle
animation, a flip-book and the credits, drawn as pictures and described for themetool."""
